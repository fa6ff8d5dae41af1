#pragma once

#include "support/ScriptedPeer.h"

#include <QUrl>

namespace vocto {

/// An OAuth identity provider as a scripted peer: its token endpoint redeems each code once, for the client and
/// redirect it was issued to, and only with the verifier whose challenge came with the authorization. The test plays
/// the user at the consent page with `consent` or `decline`.
class ScriptedIdentityProvider {
public:
    static constexpr auto clientID = "vocto-desktop.apps.example.com";
    static constexpr auto clientSecret = "not-so-secret";

    ScriptedIdentityProvider();

    QUrl authorizationURL() const { return m_peer.origin().resolved(QUrl("/auth")); }
    QUrl tokenURL() const { return m_peer.origin().resolved(QUrl("/token")); }
    ScriptedPeer& peer() { return m_peer; }

    /// Where the browser goes after the user agreed on `page`: the redirect with a fresh code.
    QUrl consent(const QUrl& page);
    QUrl decline(const QUrl& page);

    /// The address that the identity token names.
    QString email = "ann@example.com";
    /// What the token endpoint put in the last identity token it issued.
    QString lastIdToken;

private:
    struct Grant {
        QString clientID;
        QString redirectURI;
        QString challenge;
        QString nonce;
    };

    ScriptedPeer::Response redeem(const ScriptedPeer::Request& request);

    ScriptedPeer m_peer;
    std::map<QString, Grant> m_grants;
};

} // namespace vocto
