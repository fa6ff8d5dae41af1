#pragma once

#include "VoctoKit/account/Browser.h"
#include "VoctoKit/base/Clock.h"
#include "VoctoKit/base/Error.h"

namespace vocto {

class WebSignInError final : public Error {
public:
    enum class Reason { cancelled, noPort, timeout, invalidCallback, noBrowser };

    explicit WebSignInError(Reason reason);

    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};

/// What the service hands back to the browser, exactly as it came.
struct WebSession {
    QString sessionToken;
    QString expiresAt;
};

/// Sign-in in the user's browser: the service's page sends the browser back to a port of this machine with the
/// session. The page learns the port, and a nonce that proves the answer is ours, from the state text.
class WebSignIn {
public:
    static constexpr auto startPath = "/v1/auth/desktop/start";
    static constexpr Duration timeLimit = 120s;

    WebSignIn(QUrl apiOrigin, Browser& browser, Clock& clock);

    Task<WebSession> signInWithApple(QString deviceID);

private:
    QUrl m_apiOrigin;
    Browser& m_browser;
    Clock& m_clock;
};

} // namespace vocto
