#pragma once

#include "VoctoKit/account/AuthManager.h"
#include "VoctoKit/account/GoogleSignIn.h"
#include "VoctoKit/account/WebSignIn.h"

#include <QObject>
#include <QtQmlIntegration>

namespace vocto {

/// The sign-in screen: the two ways in, and the one error line. The session itself, the loading flag and the
/// service's refusals live in the auth manager; this keeps only what the screen's own flows produce.
class OnboardingModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the main window.")

    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    /// The auth manager's error when it has one, else the screen's own; empty when there is none.
    Q_PROPERTY(QString shownError READ shownError NOTIFY shownErrorChanged)

public:
    OnboardingModel(AuthManager& auth, WebSignIn& webSignIn, GoogleSignIn& google);

    bool isLoading() const { return m_auth.isLoading(); }
    QString shownError() const;

    /// Each starts a flow of its own and returns at once.
    Q_INVOKABLE void appleButtonTapped();
    Q_INVOKABLE void googleButtonTapped();

Q_SIGNALS:
    void isLoadingChanged();
    void shownErrorChanged();

private:
    Task<> signInWithApple();
    Task<> signInWithGoogle();
    void setLocalError(std::optional<QString> error);

    AuthManager& m_auth;
    WebSignIn& m_webSignIn;
    GoogleSignIn& m_google;
    std::optional<QString> m_localError;
    Lifetime m_lifetime;
};

} // namespace vocto
