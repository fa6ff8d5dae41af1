#pragma once

#include "Vocto/shell/AppNavigation.h"
#include "Vocto/shell/DesktopBrowser.h"
#include "Vocto/shell/MainWindow.h"
#include "Vocto/shell/TrayIcon.h"

#include "VoctoDesktop/keyring/SecretServiceStore.h"
#include "VoctoKit/account/AuthManager.h"
#include "VoctoKit/account/GoogleSignIn.h"
#include "VoctoKit/account/StatsSyncManager.h"
#include "VoctoKit/account/SyncManager.h"
#include "VoctoKit/account/WebSignIn.h"
#include "VoctoKit/data/DictionaryStore.h"
#include "VoctoKit/data/KeychainHelper.h"
#include "VoctoKit/data/ModelContainer.h"
#include "VoctoKit/data/SettingsManager.h"
#include "VoctoKit/data/SnippetStore.h"
#include "VoctoKit/data/TranscriptionStore.h"
#include "VoctoKit/service/ServiceSession.h"
#include "VoctoKit/service/VoctoWebSocket.h"

#include <QObject>

#include <memory>

namespace vocto {

class SingleInstance;

/// The running application: it builds every service once, in start-up order, wires them to each other and owns them
/// until the process ends. Windows and the tray only read what it holds.
class VoctoMacApp final : public QObject {
    Q_OBJECT

public:
    static constexpr Duration historyLifetime = 604800s;

    explicit VoctoMacApp(SingleInstance& instance);
    ~VoctoMacApp() override;

    /// Builds the rest of the graph once the keyring has answered. A store that cannot be opened ends the program
    /// with its message; everything else that fails is reported where the user will see it, and start-up goes on.
    void start();

private:
    Task<> build();
    void openStore();
    void wireSession();
    void startLaunchWork();

    SingleInstance& m_instance;
    SystemClock m_clock;
    AppNavigation m_navigation;
    SecretServiceStore m_secretStore;
    KeychainHelper m_keychain;
    DesktopBrowser m_browser;
    std::unique_ptr<SettingsManager> m_settings;
    std::unique_ptr<Preferences> m_standardDefaults;
    std::unique_ptr<AuthManager> m_authManager;
    std::optional<ModelContainer> m_container;
    std::unique_ptr<TranscriptionStore> m_transcriptionStore;
    std::unique_ptr<DictionaryStore> m_dictionaryStore;
    std::unique_ptr<SnippetStore> m_snippetStore;
    std::unique_ptr<VoctoWebSocket> m_webSocket;
    std::unique_ptr<SyncManager> m_syncManager;
    std::unique_ptr<StatsSyncManager> m_statsSyncManager;
    std::unique_ptr<WebSignIn> m_webSignIn;
    std::unique_ptr<GoogleSignIn> m_googleSignIn;
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<TrayIcon> m_trayIcon;
    Lifetime m_lifetime;
};

} // namespace vocto
