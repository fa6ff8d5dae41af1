#include "Vocto/pages/update/UpdateCheckModel.h"

namespace vocto {

UpdateCheckModel::UpdateCheckModel(SoftwareUpdater::Check check, QString runningVersion)
    : m_check(std::move(check))
    , m_runningVersion(std::move(runningVersion))
{
}

QString UpdateCheckModel::title() const
{
    switch (m_check.outcome) {
    case SoftwareUpdater::Outcome::upToDate:
        return tr("Vocto is up to date");
    case SoftwareUpdater::Outcome::updateAvailable:
        return tr("A new version of Vocto is available");
    case SoftwareUpdater::Outcome::couldNotCheck:
        return tr("Could not check for updates");
    }
    return {};
}

QString UpdateCheckModel::message() const
{
    switch (m_check.outcome) {
    case SoftwareUpdater::Outcome::upToDate:
        return tr("You are using version %1, the newest there is.").arg(m_runningVersion);
    case SoftwareUpdater::Outcome::updateAvailable:
        return tr("Vocto %1 is available. You are using %2. Your package manager installs it, or get it from its "
                  "page.")
            .arg(m_check.version, m_runningVersion);
    case SoftwareUpdater::Outcome::couldNotCheck:
        return m_check.worthRetrying ? tr("%1 Try again later.").arg(m_check.problem) : m_check.problem;
    }
    return {};
}

void UpdateCheckModel::download()
{
    if (offersDownload())
        Q_EMIT downloadRequested(m_check.url);
}

} // namespace vocto
