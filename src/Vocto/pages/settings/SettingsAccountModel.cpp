#include "Vocto/pages/settings/SettingsAccountModel.h"

#include "Vocto/pages/settings/SettingsModel.h"

#include "VoctoKit/base/Log.h"
#include "VoctoKit/service/APIClient.h"

namespace vocto {

namespace {
const Logger logger("pages");
}

SettingsAccountModel::SettingsAccountModel(Services services)
    : m_services(std::move(services))
    , m_editor(m_services.auth, m_services.network)
    , m_devices(this)
{
    for (const auto signal : {&AuthManager::firstNameChanged, &AuthManager::lastNameChanged,
             &AuthManager::userEmailChanged, &AuthManager::authProviderChanged})
        connect(&m_services.auth, signal, this, &SettingsAccountModel::accountChanged);
}

QString SettingsAccountModel::accountLine() const
{
    if (!m_services.auth.authProvider())
        return {};
    return isGoogle() ? tr("Google Account") : tr("Apple Account");
}

QString SettingsAccountModel::versionText() const
{
    return tr("Vocto %1").arg(appVersionString(m_services.version, {}));
}

void SettingsAccountModel::open()
{
    close();
    m_devices.setDevices({});
    setDevicesLoading(false);
    setRevokeErrorMessage({});
    detach(loadDevices());
}

void SettingsAccountModel::close()
{
    m_lifetime.renew();
}

Task<> SettingsAccountModel::loadDevices()
{
    const auto token = m_services.auth.sessionToken();
    if (!token)
        co_return;
    setDevicesLoading(true);
    std::vector<DeviceInfo> devices;
    m_devicesFailed = false;
    try {
        // Cancelled, past the handler below, once the tab is left or gone.
        devices = (co_await m_lifetime.guard(APIClient(*token, m_services.network).fetchDevices())).devices;
    } catch (const std::exception& error) {
        logger.warning("The devices could not be loaded: {}", error);
        m_devicesFailed = true;
    }
    m_devices.setDevices(std::move(devices));
    setDevicesLoading(false);
}

void SettingsAccountModel::revoke(const QString& deviceID)
{
    if (const auto* device = m_devices.find(deviceID))
        detach(revokeDevice(device->id));
}

Task<> SettingsAccountModel::revokeDevice(qint64 id)
{
    const auto token = m_services.auth.sessionToken();
    if (!token)
        co_return;
    try {
        co_await m_lifetime.guard(APIClient(*token, m_services.network).removeDevice(id));
        m_devices.remove(id);
    } catch (const std::exception& error) {
        logger.warning("The device could not be revoked: {}", error);
        setRevokeErrorMessage(messageOf(error));
    }
}

void SettingsAccountModel::openDeleteAccountPage()
{
    m_services.browser.open(m_services.network.endpoints().webHost.resolved(QUrl("/account/delete")));
}

void SettingsAccountModel::setDevicesLoading(bool loading)
{
    if (loading == m_devicesLoading)
        return;
    m_devicesLoading = loading;
    Q_EMIT devicesLoadingChanged();
}

void SettingsAccountModel::setRevokeErrorMessage(QString message)
{
    if (message == m_revokeErrorMessage)
        return;
    m_revokeErrorMessage = std::move(message);
    Q_EMIT revokeErrorMessageChanged();
}

} // namespace vocto
