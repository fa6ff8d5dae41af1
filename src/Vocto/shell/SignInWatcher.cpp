#include "Vocto/shell/SignInWatcher.h"

namespace vocto {

SignInWatcher::SignInWatcher(AuthManager& auth)
    : m_auth(auth)
    , m_signedIn(auth.isAuthenticated())
{
    connect(&auth, &AuthManager::sessionTokenChanged, this, &SignInWatcher::check);
    connect(&auth, &AuthManager::expiresAtChanged, this, &SignInWatcher::check);
}

void SignInWatcher::check()
{
    const bool signedIn = m_auth.isAuthenticated();
    if (signedIn == m_signedIn)
        return;
    m_signedIn = signedIn;
    const auto& token = m_auth.sessionToken();
    if (signedIn && token) {
        if (onSignedIn)
            onSignedIn(*token);
    } else if (onSignedOut) {
        onSignedOut();
    }
}

} // namespace vocto
