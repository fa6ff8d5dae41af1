#include "Vocto/VoctoMacApp.h"

#include "Vocto/shell/SingleInstance.h"
#include "Vocto/shell/StartupFailure.h"

#include "VoctoKit/base/Files.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/data/Constants.h"

namespace vocto {

namespace {

const Logger logger("app");

QStringList keychainAccounts()
{
    QStringList accounts{SettingsManager::deviceIDAccount, SettingsManager::sessionTokenAccount};
    for (const auto* account : AuthManager::keychainAccounts)
        accounts << account;
    accounts.removeDuplicates();
    return accounts;
}

} // namespace

VoctoMacApp::VoctoMacApp(SingleInstance& instance)
    : m_instance(instance)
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
    // The keyring is read once, here; a locked or absent one leaves the session in memory only.
    co_await m_keychain.load(keychainAccounts());
    if (const auto& problem = m_keychain.problem())
        logger.warning("The keyring is not available: {}", *problem);

    ServiceSession* network = nullptr;
    try {
        network = &ServiceSession::shared();
    } catch (const ConfigurationError& error) {
        showStartupFailure(messageOf(error));
        co_return;
    }
    m_authManager = std::make_unique<AuthManager>(*m_settings, m_keychain, *network);

    openStore();
    m_webSocket = std::make_unique<VoctoWebSocket>(*network);
    m_syncManager = std::make_unique<SyncManager>(
        *m_standardDefaults, *m_authManager, *network, *m_dictionaryStore, *m_snippetStore);
    m_statsSyncManager = std::make_unique<StatsSyncManager>(*m_standardDefaults, *m_authManager, *network, m_clock);
    const auto& endpoints = network->endpoints();
    m_webSignIn = std::make_unique<WebSignIn>(endpoints.apiOrigin, m_browser, m_clock);
    m_googleSignIn = std::make_unique<GoogleSignIn>(GoogleClient{endpoints.googleClientID, endpoints.googleClientSecret,
                                                        endpoints.googleAuthorizationURL, endpoints.googleTokenURL},
        m_browser, *network);
    m_authManager->setGoogleSignIn(m_googleSignIn.get());
    wireSession();

    m_mainWindow =
        std::make_unique<MainWindow>(MainWindow::Services{*m_authManager, *m_webSignIn, *m_googleSignIn, m_navigation});
    m_trayIcon = std::make_unique<TrayIcon>(*m_mainWindow);
    connect(&m_instance, &SingleInstance::raiseRequested, m_mainWindow.get(), &MainWindow::show);
    startLaunchWork();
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

void VoctoMacApp::wireSession()
{
    m_webSocket->configure("linux", VoctoKit::version);
    if (const auto& token = m_authManager->sessionToken())
        m_webSocket->connect(*token, "unspecified");
    m_webSocket->onUnauthorized = [this] { m_authManager->handleUnauthorized(); };
    // Losing the session runs these in this order: the socket goes, then the user's local data.
    m_authManager->onAuthLost([this] { m_webSocket->disconnect(); }, this);
    m_authManager->onAuthLost(
        [this] {
            m_dictionaryStore->deleteAll();
            m_snippetStore->deleteAll();
            m_syncManager->resetCursors();
            detach(m_transcriptionStore->deleteAll());
        },
        this);
    connect(m_authManager.get(), &AuthManager::sessionTokenChanged, this, [this] {
        if (m_authManager->isAuthenticated() && m_authManager->sessionToken())
            m_webSocket->connect(*m_authManager->sessionToken(), "unspecified");
        else
            m_webSocket->disconnect();
    });
}

void VoctoMacApp::startLaunchWork()
{
    detach(m_transcriptionStore->deleteOlderThan(m_clock.now().addSecs(-historyLifetime.count() / 1000)));
    if (m_authManager->isAuthenticated()) {
        detach(m_authManager->fetchUserInfo());
        detach(m_syncManager->syncDictionary());
        detach(m_syncManager->syncSnippets());
    }
    m_statsSyncManager->startTimer();
    detach(m_statsSyncManager->pushPendingStats());
    if (m_settings->showInDock())
        m_mainWindow->show();
}

} // namespace vocto
