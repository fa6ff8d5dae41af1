#include "Vocto/pages/update/UpdateAlertModel.h"

namespace vocto {

UpdateAlertModel::UpdateAlertModel(UpdateChecker& checker, QString runningVersion, std::function<void()> checkNow)
    : m_checker(checker)
    , m_runningVersion(std::move(runningVersion))
    , m_checkNow(std::move(checkNow))
{
    connect(&checker, &UpdateChecker::availableUpdateChanged, this, &UpdateAlertModel::changed);
}

QString UpdateAlertModel::message() const
{
    const auto& update = m_checker.availableUpdate();
    if (!update)
        return {};
    return tr("Vocto %1 is available. You are using %2.").arg(update->version, m_runningVersion);
}

void UpdateAlertModel::updateNow()
{
    m_checker.acknowledge();
    if (m_checkNow)
        m_checkNow();
}

} // namespace vocto
