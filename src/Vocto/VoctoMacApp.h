#pragma once

#include "Vocto/shell/AppNavigation.h"
#include "Vocto/shell/BoundedShutdown.h"
#include "Vocto/shell/DesktopDevices.h"
#include "Vocto/shell/DesktopWindowCapture.h"
#include "Vocto/shell/DictationOverlayWindow.h"
#include "Vocto/shell/HotKeyManager.h"
#include "Vocto/shell/LevelSampler.h"
#include "Vocto/shell/MainWindow.h"
#include "Vocto/shell/MenuBarWindow.h"
#include "Vocto/shell/OnDeviceWiring.h"
#include "Vocto/shell/PasteManager.h"
#include "Vocto/shell/SignInWatcher.h"
#include "Vocto/shell/ToneCatalog.h"
#include "Vocto/shell/TrayIcon.h"
#include "VoctoKit/base/QuitSignals.h"

#include "VoctoDesktop/CompositorRestarts.h"
#include "VoctoDesktop/browser/DesktopBrowser.h"
#include "VoctoDesktop/keyring/SecretServiceStore.h"
#include "VoctoDesktop/portal/PortalIdentity.h"
#include "VoctoDesktop/portal/PortalKeyboard.h"
#include "VoctoDesktop/pulse/PulseDeviceList.h"
#include "VoctoDesktop/pulse/PulseSoundServer.h"
#include "VoctoDesktop/x11/Connection.h"
#include "VoctoDesktop/x11/X11Compositing.h"
#include "VoctoDesktop/x11/X11DesktopPresence.h"
#include "VoctoDesktop/x11/X11TaskbarEntry.h"
#include "VoctoKit/account/AuthManager.h"
#include "VoctoKit/account/GoogleSignIn.h"
#include "VoctoKit/account/StatsSyncManager.h"
#include "VoctoKit/account/SyncManager.h"
#include "VoctoKit/account/WebSignIn.h"
#include "VoctoKit/audio/AudioRecorder.h"
#include "VoctoKit/data/DictionaryStore.h"
#include "VoctoKit/data/KeychainHelper.h"
#include "VoctoKit/data/LocalizationManager.h"
#include "VoctoKit/data/ModelContainer.h"
#include "VoctoKit/data/SettingsManager.h"
#include "VoctoKit/data/SnippetStore.h"
#include "VoctoKit/data/TranscriptionStore.h"
#include "VoctoKit/dictation/DeepgramTokenManager.h"
#include "VoctoKit/dictation/ServerTranscriptionBackend.h"
#include "VoctoKit/dictation/VoctoEngine.h"
#include "VoctoKit/service/ServiceSession.h"
#include "VoctoKit/service/VoctoWebSocket.h"
#include "VoctoKit/update/SoftwareUpdater.h"
#include "VoctoKit/update/UpdateChecker.h"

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

    VoctoMacApp(SingleInstance& instance, const CompositorRestarts& restarts);
    ~VoctoMacApp() override;

    /// Builds the rest of the graph once the keyring has answered. A store that cannot be opened ends the program
    /// with its message; everything else that fails is reported where the user will see it, and start-up goes on.
    void start();

private:
    Task<> build();
    void openStore();
    void connectDisplay();
    void buildDictation(ServiceSession& network);
    void wireSession();
    /// The hotkey, the insertion of the text and the overlay, where the desktop has an X display.
    void buildDesktop();
    /// The hotkey and the clipboard of a Wayland desktop that offers them through its portal.
    void buildPortalDevices(QDBusConnection bus, bool dataControl);
    /// Its keys, which the portal presses once the user allows it.
    void buildPortalKeyboard(QDBusConnection bus);
    void openDesktopKeyboard();
    void tellPasteLeftToUser();
    /// After the desktop's compositor restarted, says that Vocto started again, and what became of a dictation.
    void tellRestart();
    /// A notification of the desktop's: the user is in another program, where it reaches them.
    static void notify(const QString& title, const QString& body);
    void showPhase();
    /// Where nothing can press keys in other programs, the text waits on the clipboard, and the user is told.
    void leaveOnClipboard(const QString& text);
    void followSignIn();
    void buildUpdates(ServiceSession& network);
    void buildTray();
    std::unique_ptr<MenuBarModel> makeMenuBarModel();
    void showUpdateCheck();
    void startLaunchWork();
    /// Pulls what may have changed elsewhere, each time the user comes back to the signed-in window.
    void refreshOnActivation();
    Task<> handleActivations();
    Task<> pullCollections();
    /// What the signed-in window needs fresh when it shows.
    Task<> startMainWindow();
    /// Ends the process: what must not be left behind is undone first, within a bounded time.
    [[noreturn]] void quit();

    SingleInstance& m_instance;
    const CompositorRestarts& m_restarts;
    SystemClock m_clock;
    AppNavigation m_navigation;
    SecretServiceStore m_secretStore;
    KeychainHelper m_keychain;
    DesktopBrowser m_browser;
    PulseSoundServer m_soundServer;
    PulseDeviceList m_microphones{m_clock};
    QuitSignals m_quitSignals;
    std::unique_ptr<SettingsManager> m_settings;
    std::unique_ptr<Preferences> m_standardDefaults;
    std::unique_ptr<LocalizationManager> m_localization;
    std::unique_ptr<AuthManager> m_authManager;
    std::unique_ptr<DeepgramTokenManager> m_tokenManager;
    std::optional<ModelContainer> m_container;
    std::unique_ptr<TranscriptionStore> m_transcriptionStore;
    std::unique_ptr<DictionaryStore> m_dictionaryStore;
    std::unique_ptr<SnippetStore> m_snippetStore;
    std::unique_ptr<AudioRecorder> m_recorder;
    std::unique_ptr<VoctoEngine> m_engine;
    std::unique_ptr<VoctoWebSocket> m_webSocket;
    std::shared_ptr<ServerTranscriptionBackend> m_serverBackend;
    std::unique_ptr<x11::Connection> m_display;
    std::unique_ptr<DesktopWindowCapture> m_windowCapture;
    std::unique_ptr<OnDeviceWiring> m_onDevice;
    DesktopSession m_session;
    /// The hotkey, the clipboard and the keyboard of this desktop.
    DesktopDevices m_devices;
    /// Vocto's name for the desktop's portal, given before the hotkey and the keyboard ask it for anything.
    std::unique_ptr<PortalIdentity> m_portalIdentity;
    /// The desktop's keyboard where the desktop's portal presses the paste key; it is also `m_devices.keyboard`.
    PortalKeyboard* m_portalKeyboard = nullptr;
    /// The desktop's keyboard is to be asked for once the desktop has settled our shortcut.
    bool m_keyboardAfterShortcut = false;
    std::unique_ptr<HotKeyManager> m_hotKeyManager;
    std::unique_ptr<PasteManager> m_pasteManager;
    std::unique_ptr<LevelSampler> m_levelSampler;
    std::unique_ptr<X11Compositing> m_compositing;
    std::unique_ptr<X11TaskbarEntry> m_taskbar;
    std::unique_ptr<X11DesktopPresence> m_desktopPresence;
    std::unique_ptr<DictationOverlayWindow> m_overlay;
    std::unique_ptr<SyncManager> m_syncManager;
    std::unique_ptr<StatsSyncManager> m_statsSyncManager;
    std::unique_ptr<ToneCatalog> m_toneCatalog;
    std::unique_ptr<UpdateChecker> m_updateChecker;
    std::unique_ptr<SoftwareUpdater> m_updater;
    std::unique_ptr<WebSignIn> m_webSignIn;
    std::unique_ptr<GoogleSignIn> m_googleSignIn;
    std::unique_ptr<SignInWatcher> m_signInWatcher;
    std::unique_ptr<BoundedShutdown> m_shutdown;
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<MenuBarWindow> m_menuBarWindow;
    QmlWindow m_updateWindow;
    std::unique_ptr<TrayIcon> m_trayIcon;
    /// Activations that came while the previous one was still being handled: each is handled in turn.
    int m_pendingActivations = 0;
    Lifetime m_lifetime;
};

} // namespace vocto
