#include "Vocto/pages/onboarding/OnboardingModel.h"

namespace vocto {

OnboardingModel::OnboardingModel(AuthManager& auth, WebSignIn& webSignIn, GoogleSignIn& google)
    : m_auth(auth)
    , m_webSignIn(webSignIn)
    , m_google(google)
{
    connect(&m_auth, &AuthManager::isLoadingChanged, this, &OnboardingModel::isLoadingChanged);
    connect(&m_auth, &AuthManager::errorChanged, this, &OnboardingModel::shownErrorChanged);
}

QString OnboardingModel::shownError() const
{
    return m_auth.error().value_or(m_localError.value_or(QString()));
}

void OnboardingModel::appleButtonTapped()
{
    detach(m_lifetime.guard(signInWithApple()));
}

void OnboardingModel::googleButtonTapped()
{
    detach(m_lifetime.guard(signInWithGoogle()));
}

Task<> OnboardingModel::signInWithApple()
{
    setLocalError(std::nullopt);
    try {
        const auto session = co_await m_webSignIn.signInWithApple(m_auth.deviceID());
        m_auth.saveWebSession(session.sessionToken, session.expiresAt, std::nullopt, "apple");
        if (!m_auth.isAuthenticated()) {
            // An expiry that cannot be read, or that has passed, stores no usable session: say so rather than
            // leave the screen as it was.
            setLocalError(tr("The service's session could not be used: its expiry is missing or has passed. "
                             "Please try again."));
            co_return;
        }
        co_await m_auth.fetchUserInfo();
    } catch (const WebSignInError& error) {
        if (error.reason() != WebSignInError::Reason::cancelled)
            setLocalError(messageOf(error));
    } catch (const std::exception& error) {
        // Whatever else stopped the flow is said too: a sign-in that ends in silence looks like one still waiting.
        setLocalError(messageOf(error));
    }
}

Task<> OnboardingModel::signInWithGoogle()
{
    try {
        const auto user = co_await m_google.signIn();
        co_await m_auth.authenticateWithGoogle(user.idToken, user.email);
    } catch (const GoogleSignInError& error) {
        if (error.reason() != GoogleSignInError::Reason::cancelled)
            setLocalError(messageOf(error));
    } catch (const std::exception& error) {
        // Google's token endpoint out of reach, for one.
        setLocalError(messageOf(error));
    }
}

void OnboardingModel::setLocalError(std::optional<QString> error)
{
    const auto before = shownError();
    m_localError = std::move(error);
    if (shownError() != before)
        Q_EMIT shownErrorChanged();
}

} // namespace vocto
