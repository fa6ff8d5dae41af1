#include "Vocto/VoctoMacApp.h"

#include "Vocto/pages/update/UpdateCheckModel.h"

#include "Vocto/shell/DesktopBinding.h"
#include "Vocto/shell/InterfaceLanguage.h"
#include "Vocto/shell/KeychainAccounts.h"
#include "Vocto/shell/SessionReset.h"
#include "Vocto/shell/SingleInstance.h"
#include "Vocto/shell/StartupFailure.h"
#include "Vocto/shell/WindowFront.h"

#include "VoctoKit/base/Files.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/data/Constants.h"

#include "VoctoDesktop/GnomeKeyRepeat.h"
#include "VoctoDesktop/portal/PortalHotkeyListener.h"
#include "VoctoDesktop/portal/PortalIdentity.h"
#include "VoctoDesktop/wayland/DataControlClipboard.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstdlib>

namespace vocto {

namespace {

const Logger logger("app");

DictationPhase dictationPhase(VoctoState state)
{
    switch (state) {
    case VoctoState::idle:
        return DictationPhase::idle;
    case VoctoState::recording:
        return DictationPhase::recording;
    case VoctoState::processing:
        return DictationPhase::processing;
    }
    return DictationPhase::idle;
}

/// GNOME gives shortcuts to programs through its portal from 48 on; 0 when the shell does not say.
int gnomeShellVersion(const QDBusConnection& bus)
{
    auto message =
        QDBusMessage::createMethodCall("org.gnome.Shell", "/org/gnome/Shell", "org.freedesktop.DBus.Properties", "Get");
    message << QStringLiteral("org.gnome.Shell") << QStringLiteral("ShellVersion");
    const auto reply = bus.call(message, QDBus::Block, 2000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return 0;
    return reply.arguments().first().value<QDBusVariant>().variant().toString().section('.', 0, 0).toInt();
}

} // namespace

VoctoMacApp::VoctoMacApp(SingleInstance& instance, const CompositorRestarts& restarts)
    : m_instance(instance)
    , m_restarts(restarts)
    , m_keychain(m_secretStore)
{
}

VoctoMacApp::~VoctoMacApp() = default;

void VoctoMacApp::start()
{
    detach(m_lifetime.guard(build()));
}

Task<> VoctoMacApp::build()
{
    m_settings = std::make_unique<SettingsManager>(VoctoConstants::appGroupID, m_keychain);
    m_standardDefaults = std::make_unique<Preferences>(Preferences::standardPath());
    m_localization = std::make_unique<LocalizationManager>(*m_standardDefaults);
    applyInterfaceLanguage(*m_localization);
    // The keyring is read once, here; a locked or absent one leaves the session in memory only.
    co_await m_keychain.load(keychainAccounts());

    ServiceSession* network = nullptr;
    try {
        network = &ServiceSession::shared();
    } catch (const ConfigurationError& error) {
        showStartupFailure(messageOf(error));
        co_return;
    }
    m_authManager = std::make_unique<AuthManager>(*m_settings, m_keychain, *network);
    m_tokenManager = std::make_unique<DeepgramTokenManager>(*m_authManager, *network, m_clock);
    // The first of the handlers that run when the session is lost: a streaming token of the last user is no use.
    m_authManager->onAuthLost([this] { m_tokenManager->invalidate(); }, this);

    openStore();
    connectDisplay();
    buildDictation(*network);
    m_onDevice = std::make_unique<OnDeviceWiring>(OnDeviceWiring::Services{*m_settings, *m_standardDefaults,
        *m_authManager, *m_dictionaryStore, *network, m_clock, *m_engine, m_serverBackend, m_windowCapture.get()});
    m_syncManager = std::make_unique<SyncManager>(
        *m_standardDefaults, *m_authManager, *network, *m_dictionaryStore, *m_snippetStore);
    m_statsSyncManager = std::make_unique<StatsSyncManager>(*m_standardDefaults, *m_authManager, *network, m_clock);
    m_engine->setStatsSyncManager(m_statsSyncManager.get());
    m_toneCatalog = std::make_unique<ToneCatalog>(*m_authManager, *m_settings, *network);
    buildUpdates(*network);
    const auto& endpoints = network->endpoints();
    m_webSignIn = std::make_unique<WebSignIn>(endpoints.apiOrigin, m_browser, m_clock);
    m_googleSignIn = std::make_unique<GoogleSignIn>(GoogleClient{endpoints.googleClientID, endpoints.googleClientSecret,
                                                        endpoints.googleAuthorizationURL, endpoints.googleTokenURL},
        m_browser, *network);
    m_authManager->setGoogleSignIn(m_googleSignIn.get());
    wireSession();
    buildDesktop();

    m_mainWindow = std::make_unique<MainWindow>(MainWindow::Services{*m_authManager, *m_webSignIn, *m_googleSignIn,
        m_navigation, *m_engine, *m_settings, *m_localization, m_hotKeyManager.get(), *m_toneCatalog,
        *m_transcriptionStore, *m_snippetStore, *m_dictionaryStore, m_microphones, m_taskbar.get(), *m_syncManager,
        *m_devices.clipboard, *m_updateChecker, &m_onDevice->modelManager(), &m_onDevice->spellChecker(),
        [this] { m_updater->checkForUpdates(); }, *m_statsSyncManager, *network, m_browser, m_clock});
    buildTray();
    connect(&m_instance, &SingleInstance::raiseRequested, this,
        [this] { front::reopen(QGuiApplication::topLevelWindows(), [this] { m_mainWindow->show(); }); });
    connect(m_mainWindow.get(), &MainWindow::openChanged, this, [this] {
        if (m_mainWindow->isOpen() && m_authManager->isAuthenticated())
            detach(m_lifetime.guard(startMainWindow()));
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            refreshOnActivation();
    });
    followSignIn();

    m_shutdown = std::make_unique<BoundedShutdown>(*m_recorder, m_onDevice->shutdownWork());
    connect(&m_quitSignals, &QuitSignals::quitRequested, qApp, &QCoreApplication::quit);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &VoctoMacApp::quit);
    startLaunchWork();
    tellRestart();
    // Last, so that the warning stands in front of the window that opened.
    if (const auto& problem = m_keychain.problem())
        showStartupWarning(tr("Keyring not available"),
            tr("The keyring is not available (%1). Vocto works, but a sign-in lasts only until it quits. Start or "
               "unlock the desktop's keyring (a Secret Service such as GNOME Keyring), then start Vocto again.")
                .arg(*problem));
}

void VoctoMacApp::openStore()
{
    try {
        m_container.emplace(ModelContainer::open(files::dataHome()));
    } catch (const std::exception& error) {
        // Nothing was deleted: the user's store stays as it was, for another start or for a look at it.
        showStartupFailure(messageOf(error));
        throw Cancelled{};
    }
    m_transcriptionStore = std::make_unique<TranscriptionStore>(*m_container);
    m_dictionaryStore = std::make_unique<DictionaryStore>(m_container->mainContext());
    m_snippetStore = std::make_unique<SnippetStore>(m_container->mainContext());
}

void VoctoMacApp::buildDictation(ServiceSession& network)
{
    m_recorder = std::make_unique<AudioRecorder>(m_soundServer, m_clock);
    m_engine = std::make_unique<VoctoEngine>(*m_settings, *m_recorder, *m_transcriptionStore, *m_dictionaryStore,
        *m_snippetStore, *m_authManager, *m_tokenManager, network, m_clock);
    m_webSocket = std::make_unique<VoctoWebSocket>(network);
    m_engine->setWebSocket(m_webSocket.get());
    m_serverBackend = std::make_shared<ServerTranscriptionBackend>(
        *m_authManager, *m_settings, *m_dictionaryStore, *m_snippetStore, network);
    m_serverBackend->setWebSocket(m_webSocket.get());
    m_engine->setTranscriptionBackend(m_serverBackend);
}

void VoctoMacApp::wireSession()
{
    if (const auto& token = m_authManager->sessionToken())
        m_webSocket->connect(*token, "unspecified");
    m_webSocket->onUnauthorized = [this] { m_authManager->handleUnauthorized(); };
    // After the streaming token, losing the session runs these in this order: the socket goes, then the user's
    // local data.
    m_authManager->onAuthLost([this] { m_webSocket->disconnect(); }, this);
    forgetOnSessionLoss(
        *m_authManager, {*m_dictionaryStore, *m_snippetStore, *m_syncManager, *m_transcriptionStore}, this);
    m_authManager->onAuthLost([this] { m_onDevice->sessionLost(); }, this);
    m_webSocket->configure(VoctoConstants::platform, VoctoKit::version);
}

void VoctoMacApp::connectDisplay()
{
    try {
        m_display = std::make_unique<x11::Connection>();
    } catch (const std::exception& error) {
        logger.warning(
            "No X display: the hotkey, the insertion of text and the window text are not available ({})", error);
        return;
    }
    // Under Wayland the X server sees only the X programs: the window in front may be a native one, and Wayland gives
    // no program the picture of another without asking the user. The cleanup goes without the window's text there.
    if (qEnvironmentVariable("XDG_SESSION_TYPE") == "wayland" || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")) {
        logger.info("A Wayland session: the window in front is not read for the cleanup");
        return;
    }
    m_windowCapture = std::make_unique<DesktopWindowCapture>(*m_display);
}

void VoctoMacApp::buildDesktop()
{
    m_session = DesktopSession::of(QProcessEnvironment::systemEnvironment());
    // KDE Plasma and GNOME offer their portals; what those leave open, and every other desktop, is chosen after.
    const bool portals = m_session.kind == DesktopKind::kde || m_session.kind == DesktopKind::gnome;
    auto bus = QDBusConnection::sessionBus();
    if (portals && !bus.isConnected())
        logger.warning("No session bus: the desktop's portal cannot be reached");
    if (portals && bus.isConnected()) {
        m_portalIdentity = std::make_unique<PortalIdentity>(bus, VoctoConstants::bundleID);
        buildPortalDevices(bus, m_session.kind == DesktopKind::kde);
    }
    chooseDesktopDevices(m_devices, m_session, m_display.get(), m_instance, m_clock);
    if (portals && bus.isConnected() && !m_devices.keyboard)
        buildPortalKeyboard(bus);
    followWindowFocus(m_devices, m_session, QProcessEnvironment::systemEnvironment(), bus);
    const DictationControl control{
        .phase = [this] { return dictationPhase(m_engine->state()); },
        .startRecording = [this] { detach(m_engine->startRecording()); },
        .stopRecording = [this] { detach(m_engine->stopRecordingAndProcess()); },
    };
    m_hotKeyManager = std::make_unique<HotKeyManager>(control, *m_settings, *m_devices.hotkey,
        [desktop = m_session.kind, program = commandForShortcuts(QCoreApplication::applicationFilePath())](
            int keyCode, quint64 modifiers) { return desktopBindingSteps(desktop, keyCode, modifiers, program); });
    // The silence check reads what the sampler records, whether or not the overlay is on screen.
    m_levelSampler = std::make_unique<LevelSampler>(m_clock, [this] { return m_recorder->currentLevel(); });
    connect(m_engine.get(), &VoctoEngine::stateChanged, this, &VoctoMacApp::showPhase);
    connect(m_engine.get(), &VoctoEngine::stateChanged, this,
        [this] { m_restarts.setDictationUnderWay(m_engine->state() != VoctoState::idle); });
    if (m_portalKeyboard) {
        connect(m_devices.hotkey.get(), &HotkeyListener::desktopStateChanged, this, [this] {
            if (m_keyboardAfterShortcut)
                openDesktopKeyboard();
        });
        connect(m_portalKeyboard, &PortalKeyboard::pasteLeftToUser, this, &VoctoMacApp::tellPasteLeftToUser);
        connect(m_portalKeyboard, &PortalKeyboard::stateChanged, this, [this] {
            using enum PortalKeyboard::State;
            const auto state = m_portalKeyboard->state();
            m_hotKeyManager->setInsertionProblem(state == opening
                    ? tr("Your desktop asks whether Vocto may press keys in other programs: allow it (on GNOME, switch "
                         "on “Allow remote interaction”, then choose Share), so that Vocto can paste what you dictate. "
                         "It asks once each time Vocto starts.")
                    : state == refused
                    ? tr("Vocto may not press keys in other programs, because the permission was refused. Each text "
                         "stays on the clipboard: paste it with Ctrl+V. Vocto asks again when it starts next.")
                    : state == revoked ? tr("The desktop withdrew Vocto's permission to press keys. The text stays on "
                                            "the clipboard: paste "
                                            "it with Ctrl+V. Vocto asks again when it starts next.")
                    : state == unavailable
                    ? tr("This desktop does not let Vocto press keys in other programs. The text stays on the "
                         "clipboard: paste it with Ctrl+V.")
                    : QString());
        });
    }
    if (m_devices.keyboard) {
        m_pasteManager = std::make_unique<PasteManager>(*m_settings, *m_devices.clipboard, *m_devices.keyboard);
        m_engine->onResult = [paste = m_pasteManager.get()](const QString& text) { detach(paste->paste(text)); };
    } else {
        m_hotKeyManager->setInsertionProblem(tr("This desktop does not let Vocto press keys in other programs. The "
                                                "text stays on the clipboard: paste it with Ctrl+V."));
        m_engine->onResult = [this](const QString& text) { leaveOnClipboard(text); };
    }
    if (!m_display)
        return;
    m_compositing = std::make_unique<X11Compositing>(*m_display);
    m_taskbar = std::make_unique<X11TaskbarEntry>(*m_display);
    m_desktopPresence = std::make_unique<X11DesktopPresence>(*m_display);
    // Vocto's windows are X windows in Xwayland on a Wayland session, where only a window that the window manager
    // passes by stays on top without taking the focus. Without X they would be native ones, which take it.
    if (m_session.isWayland() && QGuiApplication::platformName() != "xcb")
        return;
    m_overlay = std::make_unique<DictationOverlayWindow>(m_clock, *m_levelSampler, *m_compositing, *m_desktopPresence,
        m_session.isWayland() ? DictationOverlayWindow::Placement::bypassingWindowManager
                              : DictationOverlayWindow::Placement::managed);
}

void VoctoMacApp::leaveOnClipboard(const QString& text)
{
    if (text.isEmpty())
        return;
    m_devices.clipboard->setText(text);
    tellPasteLeftToUser();
}

void VoctoMacApp::buildPortalDevices(QDBusConnection bus, bool dataControl)
{
    if (dataControl || gnomeShellVersion(bus) >= 48)
        m_devices.hotkey = std::make_unique<PortalHotkeyListener>(bus, m_clock, PortalHotkeyListener::Limits{},
            m_session.kind == DesktopKind::gnome ? gnomeKeyRepeat() : PortalHotkeyListener::KeysRepeat{});
    if (dataControl) {
        // Qt's own clipboard reaches no native program without a focused window of ours.
        if (auto clipboard = DataControlClipboard::connect())
            m_devices.clipboard = std::move(clipboard);
        else
            logger.warning("The compositor offers no clipboard for programs without a window");
    }
}

void VoctoMacApp::buildPortalKeyboard(QDBusConnection bus)
{
    auto keyboard = std::make_unique<PortalKeyboard>(
        bus, m_clock, *m_devices.clipboard, *m_devices.hotkey, PortalKeyboard::Limits{});
    m_portalKeyboard = keyboard.get();
    m_devices.keyboard = std::move(keyboard);
}

void VoctoMacApp::openDesktopKeyboard()
{
    if (!m_portalKeyboard)
        return;
    // Before the first dictation, so that the desktop's question never comes while a text waits to be pasted; and
    // after the desktop settled our shortcut, so that its two dialogs never come together, where the user could not
    // tell which answer goes where.
    if (m_devices.hotkey->settling()) {
        m_keyboardAfterShortcut = true;
        return;
    }
    m_keyboardAfterShortcut = false;
    m_portalKeyboard->open();
}

void VoctoMacApp::notify(const QString& title, const QString& body)
{
    auto message = QDBusMessage::createMethodCall(
        "org.freedesktop.Notifications", "/org/freedesktop/Notifications", "org.freedesktop.Notifications", "Notify");
    message << QStringLiteral("Vocto") << uint(0) << QStringLiteral("vocto") << title << body << QStringList()
            << QVariantMap() << int(-1);
    QDBusConnection::sessionBus().call(message, QDBus::NoBlock);
}

void VoctoMacApp::tellPasteLeftToUser()
{
    notify(tr("The text is on the clipboard"), tr("Vocto could not paste it for you. Paste it with Ctrl+V."));
}

void VoctoMacApp::tellRestart()
{
    using enum CompositorRestarts::Start;
    switch (m_restarts.start()) {
    case first:
        return;
    case afterRestart:
        logger.info("Started again after the desktop restarted");
        notify(
            tr("Vocto started again"), tr("Your desktop restarted, and Vocto with it. It is ready to dictate again."));
        return;
    case afterRestartDuringDictation:
        logger.info("Started again after the desktop restarted during a dictation: it was lost, and nothing of it "
                    "was typed");
        notify(tr("Vocto started again"),
            tr("Your desktop restarted during a dictation, and Vocto with it. That dictation was lost, and nothing of "
               "it was typed: dictate it again."));
        return;
    }
}

void VoctoMacApp::showPhase()
{
    const auto phase = dictationPhase(m_engine->state());
    m_levelSampler->setPhase(phase);
    // It shows with the recording and hides a while after the engine is idle again, unless a recording begins.
    if (m_overlay) {
        m_overlay->setPhase(phase);
        // A failed dictation says why where the user is looking, not only on the home page.
        if (phase == DictationPhase::idle && m_engine->error())
            m_overlay->showMessage(*m_engine->error());
        else if (phase == DictationPhase::idle && m_onDevice->recognitionNotice())
            m_overlay->showMessage(*m_onDevice->recognitionNotice());
    }
}

void VoctoMacApp::followSignIn()
{
    m_signInWatcher = std::make_unique<SignInWatcher>(*m_authManager);
    m_signInWatcher->onSignedIn = [this](const QString& token) {
        m_hotKeyManager->start();
        openDesktopKeyboard();
        m_webSocket->connect(token, "unspecified");
        if (m_mainWindow->isOpen())
            detach(m_lifetime.guard(startMainWindow()));
    };
    m_signInWatcher->onSignedOut = [this] {
        // Signed out while the desktop still settles the shortcut: nothing is pasted until the next sign-in asks.
        m_keyboardAfterShortcut = false;
        m_hotKeyManager->stop();
        m_tokenManager->stop();
        m_webSocket->disconnect();
    };
}

void VoctoMacApp::buildUpdates(ServiceSession& network)
{
    m_updateChecker = std::make_unique<UpdateChecker>(*m_settings);
    m_webSocket->onUpdateAvailable = [checker = QPointer(m_updateChecker.get())](QString version, QString url) {
        if (checker)
            checker->handle(version, url);
    };
    m_updater =
        std::make_unique<SoftwareUpdater>(network, m_clock, network.endpoints().updateFeed, QString(VoctoKit::version));
    connect(m_updater.get(), &SoftwareUpdater::userCheckFinished, this, &VoctoMacApp::showUpdateCheck);
    connect(m_updater.get(), &SoftwareUpdater::updateFound, this, &VoctoMacApp::showUpdateCheck);
}

void VoctoMacApp::buildTray()
{
    m_menuBarWindow = std::make_unique<MenuBarWindow>([this] { return makeMenuBarModel(); });
    m_trayIcon = std::make_unique<TrayIcon>(*m_mainWindow, *m_menuBarWindow);
    connect(m_trayIcon.get(), &TrayIcon::checkForUpdatesRequested, m_updater.get(), &SoftwareUpdater::checkForUpdates);
    const auto showState = [this] { m_trayIcon->showState(m_engine->state()); };
    connect(m_engine.get(), &VoctoEngine::stateChanged, m_trayIcon.get(), showState);
    showState();
}

std::unique_ptr<MenuBarModel> VoctoMacApp::makeMenuBarModel()
{
    auto model = std::make_unique<MenuBarModel>(*m_engine, *m_settings, *m_toneCatalog,
        [this] { return HotKeyManager::shortcutText(m_settings->hotkeyKeyCode(), m_settings->hotkeyModifiers()); });
    connect(model.get(), &MenuBarModel::openMainWindowRequested, this, [this] {
        m_menuBarWindow->close();
        m_mainWindow->show();
    });
    connect(model.get(), &MenuBarModel::checkForUpdatesRequested, this, [this] {
        m_menuBarWindow->close();
        m_updater->checkForUpdates();
    });
    connect(model.get(), &MenuBarModel::quitRequested, qApp, &QCoreApplication::quit);
    return model;
}

void VoctoMacApp::startLaunchWork()
{
    detach(m_transcriptionStore->deleteOlderThan(m_clock.now().addSecs(-historyLifetime.count() / 1000)));
    detach(m_recorder->requestPermissionIfNeeded());
    m_onDevice->startLaunchWork();
    if (m_authManager->isAuthenticated()) {
        m_hotKeyManager->start();
        openDesktopKeyboard();
        detach(m_authManager->fetchUserInfo());
        detach(pullCollections());
        detach(m_toneCatalog->load());
    }
    m_statsSyncManager->startTimer();
    detach(m_statsSyncManager->pushPendingStats());
    if (m_settings->showInDock())
        m_mainWindow->show();
    m_updater->start();
}

Task<> VoctoMacApp::pullCollections()
{
    auto dictionary = m_syncManager->syncDictionary();
    auto snippets = m_syncManager->syncSnippets();
    co_await dictionary;
    co_await snippets;
}

Task<> VoctoMacApp::startMainWindow()
{
    co_await pullCollections();
    co_await m_toneCatalog->load();
}

void VoctoMacApp::showUpdateCheck()
{
    const auto& check = m_updater->lastCheck();
    if (!check)
        return;
    auto model = std::make_unique<UpdateCheckModel>(*check, QString(VoctoKit::version));
    connect(
        model.get(), &UpdateCheckModel::downloadRequested, this, [this](const QUrl& page) { m_browser.open(page); });
    if (m_updateWindow.open("pages/update/UpdateCheckView.qml", std::move(model))) {
        m_updateWindow.window()->show();
        front::bringForward(*m_updateWindow.window());
    }
}

void VoctoMacApp::refreshOnActivation()
{
    if (m_mainWindow->isOpen() && ++m_pendingActivations == 1)
        detach(m_lifetime.guard(handleActivations()));
}

Task<> VoctoMacApp::handleActivations()
{
    while (m_pendingActivations > 0) {
        if (m_authManager->isAuthenticated()) {
            // The shortcut may have been freed by the program that held it.
            if (m_hotKeyManager->needsAccessibility())
                m_hotKeyManager->start();
            try {
                co_await pullCollections();
                co_await m_statsSyncManager->pushPendingStats();
            } catch (const std::exception& error) {
                logger.warning("Refreshing on activation failed: {}", error);
            }
        }
        --m_pendingActivations;
    }
}

void VoctoMacApp::quit()
{
    m_shutdown->run();
    std::fflush(nullptr);
    // At once: what the services would do on their way out is either done already or not worth a hang.
    std::_Exit(0);
}

} // namespace vocto
