#pragma once

#include "Vocto/pages/dashboard/DashboardModel.h"
#include "Vocto/pages/dictionary/DictionaryModel.h"
#include "Vocto/pages/history/HistoryModel.h"
#include "Vocto/pages/home/HomeModel.h"
#include "Vocto/pages/main/MainWindowModel.h"
#include "Vocto/pages/main/SidebarModel.h"
#include "Vocto/pages/microphone/MicrophoneModel.h"
#include "Vocto/pages/models/ModelsModel.h"
#include "Vocto/pages/onboarding/OnboardingModel.h"
#include "Vocto/pages/profile/ProfileModel.h"
#include "Vocto/pages/settings/SettingsAccountModel.h"
#include "Vocto/pages/settings/SettingsModel.h"
#include "Vocto/pages/snippets/SnippetsModel.h"
#include "Vocto/pages/update/UpdateAlertModel.h"
#include "Vocto/shell/AppNavigation.h"
#include "VoctoDesktop/TaskbarEntry.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>

#include <memory>

namespace vocto {

/// The application's one full window ("main"): the sign-in screen while nobody is signed in, else the pages. It is
/// made when it is shown and released when it is closed; the services it shows outlive it.
class MainWindow final : public QObject {
    Q_OBJECT

public:
    struct Services {
        AuthManager& auth;
        WebSignIn& webSignIn;
        GoogleSignIn& google;
        AppNavigation& navigation;
        VoctoEngine& engine;
        SettingsManager& settings;
        LocalizationManager& localization;
        HotKeyManager* hotKeyManager;
        ToneCatalog& toneCatalog;
        TranscriptionStore& history;
        SnippetStore& snippets;
        DictionaryStore& dictionary;
        InputDeviceList& microphones;
        /// Absent without a desktop that lists windows.
        TaskbarEntry* taskbar;
        SyncManager& syncManager;
        Clipboard& clipboard;
        UpdateChecker& updateChecker;
        /// None where the on-device models are not set up: the models page then shows its title only.
        ModelManager* models;
        HunspellSpellChecker* spellChecker;
        /// A check for updates at the user's word.
        std::function<void()> checkForUpdates;
        StatsSyncManager& statsSyncManager;
        ServiceSession& network;
        Browser& browser;
        Clock& clock;
    };

    explicit MainWindow(Services services);
    ~MainWindow() override;

    bool isOpen() const { return m_window != nullptr; }
    QQuickWindow* window() const { return m_window; }

public Q_SLOTS:
    /// Opens the window, or brings it forward when it is open.
    void show();

Q_SIGNALS:
    void openChanged();

private:
    void create();
    void place();
    void release();
    /// The window is listed in the task bar only while the user wants the program's icon there.
    void followShowInDock();

    Services m_services;
    QQmlEngine m_engine;
    std::unique_ptr<OnboardingModel> m_onboarding;
    std::unique_ptr<SidebarModel> m_sidebar;
    std::unique_ptr<MainWindowModel> m_model;
    std::unique_ptr<HomeModel> m_home;
    std::unique_ptr<SnippetsModel> m_snippets;
    std::unique_ptr<HistoryModel> m_history;
    std::unique_ptr<DictionaryModel> m_dictionary;
    std::unique_ptr<MicrophoneModel> m_microphone;
    std::unique_ptr<SettingsModel> m_settings;
    std::unique_ptr<SettingsAccountModel> m_account;
    std::unique_ptr<DashboardModel> m_dashboard;
    std::unique_ptr<ProfileModel> m_profile;
    std::unique_ptr<ModelsModel> m_models;
    std::unique_ptr<UpdateAlertModel> m_updateAlert;
    QPointer<QQuickWindow> m_window;
    /// Where the window last was, so that a window made again opens there; none before the first one.
    std::optional<QRect> m_lastGeometry;
};

} // namespace vocto
