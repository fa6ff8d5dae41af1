#include "Vocto/shell/MainWindow.h"

#include "Vocto/shell/AppQml.h"
#include "Vocto/shell/WindowFront.h"

#include "VoctoKit/base/Log.h"
#include "VoctoKit/data/Constants.h"

#include <QScreen>

#include <QQmlComponent>

namespace vocto {

namespace {
const Logger logger("app");
}

MainWindow::MainWindow(Services services)
    : m_services(services)
{
    prepareQmlEngine(m_engine);
}

MainWindow::~MainWindow()
{
    release();
}

void MainWindow::show()
{
    if (!m_window) {
        create();
        if (!m_window)
            return;
        place();
    }
    m_window->show();
    front::bringForward(*m_window);
    if (m_services.taskbar)
        m_services.taskbar->setListed(*m_window, m_services.settings.showInDock());
}

void MainWindow::followShowInDock()
{
    connect(&m_services.settings, &SettingsManager::changed, m_window, [this](const QString& key) {
        if (key != "showInDock" || !m_window->isVisible())
            return;
        const bool listed = m_services.settings.showInDock();
        if (m_services.taskbar)
            m_services.taskbar->setListed(*m_window, listed);
        // Back in the task bar, the program comes to the front; taken out of it, its window stays open.
        if (listed)
            front::bringForward(*m_window);
    });
}

void MainWindow::create()
{
    m_onboarding = std::make_unique<OnboardingModel>(m_services.auth, m_services.webSignIn, m_services.google);
    m_sidebar = std::make_unique<SidebarModel>(m_services.auth);
    m_model = std::make_unique<MainWindowModel>(m_services.engine);
    m_home = std::make_unique<HomeModel>(HomeModel::Services{m_services.engine, m_services.settings,
        m_services.hotKeyManager, m_services.toneCatalog, m_services.history, m_services.navigation});
    m_snippets = std::make_unique<SnippetsModel>(
        SnippetsModel::Services{m_services.snippets, &m_services.syncManager, m_services.clipboard});
    m_history = std::make_unique<HistoryModel>(m_services.history);
    m_dictionary = std::make_unique<DictionaryModel>(m_services.dictionary, &m_services.syncManager);
    m_microphone = std::make_unique<MicrophoneModel>(m_services.settings, m_services.microphones);
    m_settings = std::make_unique<SettingsModel>(SettingsModel::Services{m_services.settings, m_services.hotKeyManager,
        m_services.localization, m_services.toneCatalog, m_services.models, m_services.checkForUpdates});
    m_account = std::make_unique<SettingsAccountModel>(SettingsAccountModel::Services{
        m_services.auth, m_services.network, m_services.browser, QString(VoctoKit::version)});
    m_dashboard = std::make_unique<DashboardModel>(m_services.statsSyncManager, m_services.history, m_services.clock);
    m_profile = std::make_unique<ProfileModel>(m_services.auth, m_services.network, m_services.navigation);
    if (m_services.models)
        m_models = std::make_unique<ModelsModel>(
            ModelRowModel::Services{*m_services.models, m_services.engine, m_services.spellChecker});
    m_updateAlert = std::make_unique<UpdateAlertModel>(
        m_services.updateChecker, QString(VoctoKit::version), m_services.checkForUpdates);
    QQmlComponent component(&m_engine, QUrl("qrc:/qt/qml/Vocto/App/pages/MainWindow.qml"));
    auto* object = component.createWithInitialProperties({
        {"onboarding", QVariant::fromValue(m_onboarding.get())},
        {"sidebar", QVariant::fromValue(m_sidebar.get())},
        {"navigation", QVariant::fromValue(&m_services.navigation)},
        {"model", QVariant::fromValue(m_model.get())},
        {"home", QVariant::fromValue(m_home.get())},
        {"snippets", QVariant::fromValue(m_snippets.get())},
        {"history", QVariant::fromValue(m_history.get())},
        {"dictionary", QVariant::fromValue(m_dictionary.get())},
        {"microphone", QVariant::fromValue(m_microphone.get())},
        {"settings", QVariant::fromValue(m_settings.get())},
        {"account", QVariant::fromValue(m_account.get())},
        {"dashboard", QVariant::fromValue(m_dashboard.get())},
        {"profile", QVariant::fromValue(m_profile.get())},
        {"models", QVariant::fromValue(m_models.get())},
        {"updateAlert", QVariant::fromValue(m_updateAlert.get())},
        {"signedIn", m_services.auth.isAuthenticated()},
    });
    m_window = qobject_cast<QQuickWindow*>(object);
    if (!m_window) {
        logger.error("The main window could not be made: {}", component.errorString());
        delete object;
        return;
    }
    const auto follow = [this] { m_window->setProperty("signedIn", m_services.auth.isAuthenticated()); };
    connect(&m_services.auth, &AuthManager::sessionTokenChanged, m_window, follow);
    connect(&m_services.auth, &AuthManager::expiresAtChanged, m_window, follow);
    followShowInDock();
    connect(m_window, &QQuickWindow::visibleChanged, this, [this](bool visible) {
        if (!visible)
            release();
    });
    Q_EMIT openChanged();
}

void MainWindow::place()
{
    // Made afresh at each opening, the window would otherwise ask for the screen's corner.
    if (m_lastGeometry) {
        m_window->setGeometry(*m_lastGeometry);
        return;
    }
    if (const auto* screen = m_window->screen()) {
        const auto free = screen->availableGeometry();
        m_window->setPosition(free.center() - QPoint(m_window->width() / 2, m_window->height() / 2));
    }
}

void MainWindow::release()
{
    if (!m_window)
        return;
    m_lastGeometry = m_window->geometry();
    m_window->deleteLater();
    m_window = nullptr;
    // The models go with the window: a window opened again starts afresh.
    m_onboarding.release()->deleteLater();
    m_sidebar.release()->deleteLater();
    m_model.release()->deleteLater();
    m_home.release()->deleteLater();
    m_snippets.release()->deleteLater();
    m_history.release()->deleteLater();
    m_dictionary.release()->deleteLater();
    m_microphone.release()->deleteLater();
    m_settings.release()->deleteLater();
    m_account.release()->deleteLater();
    m_dashboard.release()->deleteLater();
    m_profile.release()->deleteLater();
    if (m_models)
        m_models.release()->deleteLater();
    m_updateAlert.release()->deleteLater();
    Q_EMIT openChanged();
}

} // namespace vocto
