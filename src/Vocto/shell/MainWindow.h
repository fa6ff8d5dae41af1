#pragma once

#include "Vocto/pages/main/SidebarModel.h"
#include "Vocto/pages/onboarding/OnboardingModel.h"
#include "Vocto/shell/AppNavigation.h"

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
    void release();

    Services m_services;
    QQmlEngine m_engine;
    std::unique_ptr<OnboardingModel> m_onboarding;
    std::unique_ptr<SidebarModel> m_sidebar;
    QPointer<QQuickWindow> m_window;
};

} // namespace vocto
