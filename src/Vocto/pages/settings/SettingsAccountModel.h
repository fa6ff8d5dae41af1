#pragma once

#include "Vocto/pages/profile/NameEditorModel.h"
#include "Vocto/pages/settings/DevicesModel.h"
#include "VoctoKit/account/Browser.h"

#include <QObject>
#include <QtQmlIntegration>

namespace vocto {

/// The Account tab: the signed-in account with its name editor, the devices signed in to it with their revocation,
/// the way to the web page that deletes the account, and the version. Refusals of the service are shown, and never
/// end the session here.
class SettingsAccountModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings page makes the account tab's model.")

    Q_PROPERTY(QString displayName READ displayName NOTIFY accountChanged)
    Q_PROPERTY(QString email READ email NOTIFY accountChanged)
    /// "Google Account" or "Apple Account"; empty when the provider is not known.
    Q_PROPERTY(QString accountLine READ accountLine NOTIFY accountChanged)
    Q_PROPERTY(QString providerSymbol READ providerSymbol NOTIFY accountChanged)
    Q_PROPERTY(vocto::NameEditorModel* editor READ editor CONSTANT)
    Q_PROPERTY(vocto::DevicesModel* devices READ devices CONSTANT)
    Q_PROPERTY(bool devicesLoading READ devicesLoading NOTIFY devicesLoadingChanged)
    /// Whether the last load of the devices failed.
    Q_PROPERTY(bool devicesFailed READ devicesFailed NOTIFY devicesLoadingChanged)
    /// Why the last revocation failed; empty when there is nothing to say.
    Q_PROPERTY(QString revokeErrorMessage READ revokeErrorMessage NOTIFY revokeErrorMessageChanged)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)

public:
    struct Services {
        AuthManager& auth;
        ServiceSession& network;
        Browser& browser;
        /// The application's version; "?" when it is not known.
        QString version;
    };

    explicit SettingsAccountModel(Services services);

    QString displayName() const { return m_services.auth.displayName().value_or(QString()); }
    QString email() const { return m_services.auth.userEmail().value_or(QString()); }
    QString accountLine() const;
    QString providerSymbol() const { return isGoogle() ? "g.circle.fill" : "apple.logo"; }
    NameEditorModel* editor() { return &m_editor; }
    DevicesModel* devices() { return &m_devices; }
    bool devicesLoading() const { return m_devicesLoading; }
    bool devicesFailed() const { return m_devicesFailed; }
    const QString& revokeErrorMessage() const { return m_revokeErrorMessage; }
    QString versionText() const;

    /// The tab is shown: it starts afresh and loads the devices once.
    Q_INVOKABLE void open();
    /// The tab is left: what it still waits for is dropped.
    Q_INVOKABLE void close();
    /// Revokes the device by its identifier, not its row: an earlier revoke that ends meanwhile moves the rows.
    Q_INVOKABLE void revoke(const QString& deviceID);
    Q_INVOKABLE void clearRevokeError() { setRevokeErrorMessage({}); }
    Q_INVOKABLE void openDeleteAccountPage();

    Task<> loadDevices();
    Task<> revokeDevice(qint64 id);

Q_SIGNALS:
    void accountChanged();
    void devicesLoadingChanged();
    void revokeErrorMessageChanged();

private:
    bool isGoogle() const { return m_services.auth.authProvider() == "google"; }
    void setDevicesLoading(bool loading);
    void setRevokeErrorMessage(QString message);

    Services m_services;
    NameEditorModel m_editor;
    DevicesModel m_devices;
    bool m_devicesLoading = false;
    bool m_devicesFailed = false;
    QString m_revokeErrorMessage;
    Lifetime m_lifetime;
};

} // namespace vocto
