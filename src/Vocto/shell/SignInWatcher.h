#pragma once

#include "VoctoKit/account/AuthManager.h"

#include <QObject>

#include <functional>

namespace vocto {

/// Tells when the user becomes signed in or signed out, so that the hotkey and the socket follow. It speaks only of
/// changes: the state at its creation is the start-up's business.
class SignInWatcher final : public QObject {
    Q_OBJECT

public:
    explicit SignInWatcher(AuthManager& auth);

    bool isSignedIn() const { return m_signedIn; }

    /// With the session's token.
    std::function<void(const QString& token)> onSignedIn;
    std::function<void()> onSignedOut;

private:
    void check();

    AuthManager& m_auth;
    bool m_signedIn;
};

} // namespace vocto
