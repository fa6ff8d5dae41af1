#pragma once

#include "account/Account.h"
#include "auth/Sessions.h"

#include <QHash>

namespace vocto::local {

class Router;

/// What the application's state text says: who asked, and where its loopback listener waits.
struct SignInState {
    QString text;
    quint16 port = 0;
    QString deviceID;

    /// "nonce:port:device", with a port from 1 to 65535.
    static std::optional<SignInState> parse(const QString& text);
};

/// Sign-in in the browser: the application opens the start page, the user confirms, and the browser is sent back to
/// the application's listener on this machine with a new session token.
class BrowserSignIn {
public:
    /// How long a sign-in page may wait for its confirmation.
    static constexpr auto pageLifetime = std::chrono::minutes(10);
    /// Pages open at once; a new one beyond them takes the place of the oldest.
    static constexpr qsizetype mostOpenPages = 64;

    BrowserSignIn(Account& account, Sessions& sessions, const Clock& clock, QString dataFolder);

    void addRoutes(Router& router);

private:
    struct Page {
        SignInState state;
        Duration openedAt;
    };

    Reply start(const Request& request);
    Reply confirm(const Request& request);
    /// The sign-in that the page with this form key asked for; each key serves one confirmation.
    std::optional<SignInState> takePage(const QString& formKey);

    Account& m_account;
    Sessions& m_sessions;
    const Clock& m_clock;
    QString m_dataFolder;
    QHash<QString, Page> m_pages;
};

} // namespace vocto::local
