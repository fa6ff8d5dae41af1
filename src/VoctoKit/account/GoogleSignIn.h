#pragma once

#include "VoctoKit/account/Browser.h"
#include "VoctoKit/base/Clock.h"
#include "VoctoKit/base/Error.h"

namespace vocto {

class ServiceSession;

class GoogleSignInError final : public Error {
public:
    enum class Reason { notConfigured, cancelled, noPort, timedOut, invalidCallback, refused };

    GoogleSignInError(Reason reason, const QString& message)
        : Error(message)
        , m_reason(reason)
    {
    }

    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};

/// The application as Google knows it.
struct GoogleClient {
    /// Empty when this build has no Google sign-in.
    QString clientID;
    /// Google gives installed applications one; it proves nothing, and PKCE does the proving.
    QString clientSecret;
    QUrl authorizationURL;
    QUrl tokenURL;
};

/// Whom Google signed in: the identity token for the service to check, and the address it names.
struct GoogleUser {
    QString idToken;
    std::optional<QString> email;
};

/// Google's sign-in for an installed application: the authorization code flow in the user's browser, with PKCE and a
/// state that ties the answer to this attempt, redirected to a port on the loopback interface.
class GoogleSignIn {
public:
    static constexpr Duration timeLimit = 300s;
    static constexpr auto callbackPath = "/callback";

    GoogleSignIn(GoogleClient client, Browser& browser, ServiceSession& network);

    bool isConfigured() const { return !m_client.clientID.isEmpty(); }
    /// Fails with `GoogleSignInError`; `cancelled` when the user declined.
    Task<GoogleUser> signIn();
    /// Forgets the signed-in user.
    void signOut() { m_currentUser.reset(); }
    const std::optional<GoogleUser>& currentUser() const { return m_currentUser; }

private:
    struct Attempt;

    Task<GoogleUser> redeem(QString code, std::shared_ptr<Attempt> attempt);

    GoogleClient m_client;
    Browser& m_browser;
    ServiceSession& m_network;
    std::optional<GoogleUser> m_currentUser;
};

} // namespace vocto
