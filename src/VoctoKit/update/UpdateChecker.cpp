#include "VoctoKit/update/UpdateChecker.h"

#include "VoctoKit/base/Log.h"

namespace vocto {

namespace {
const Logger logger{"UpdateChecker"};
}

UpdateChecker::UpdateChecker(SettingsManager& settings)
    : m_settings(settings)
{
}

void UpdateChecker::handle(const QString& version, const QString& url)
{
    const bool isFirstAlert = version != m_settings.lastAlertedVersion();
    setAvailableUpdate({version, url, isFirstAlert});
    logger.info("Update available: {} (first alert: {})", version, isFirstAlert);
}

void UpdateChecker::acknowledge()
{
    if (!m_availableUpdate)
        return;
    m_settings.setLastAlertedVersion(m_availableUpdate->version);
    setAvailableUpdate({m_availableUpdate->version, m_availableUpdate->url, false});
}

void UpdateChecker::setAvailableUpdate(UpdateInfo update)
{
    m_availableUpdate = std::move(update);
    Q_EMIT availableUpdateChanged();
}

} // namespace vocto
