#pragma once

#include "VoctoKit/base/Error.h"

#include <QStringList>
#include <QUrl>

namespace vocto {

/// A setting of the build or the environment that cannot work, such as an HTTPS origin without pins.
class ConfigurationError : public Error {
public:
    using Error::Error;
};

/// Where the program's peers live. The build sets the defaults; each VOCTO_* variable of the environment overrides
/// one of them: VOCTO_API_ORIGIN, VOCTO_WEB_HOST, VOCTO_MODEL_HUB, VOCTO_PINS (comma-separated),
/// VOCTO_GOOGLE_CLIENT_ID, VOCTO_GOOGLE_CLIENT_SECRET, VOCTO_GOOGLE_AUTHORIZATION_URL, VOCTO_GOOGLE_TOKEN_URL,
/// VOCTO_UPDATE_FEED.
struct Endpoints {
    /// Scheme, host and port of the service's API and web socket: no path, no trailing slash.
    QUrl apiOrigin;
    /// Where the service's own downloads (spelling dictionaries, models) live.
    QUrl webHost;
    QUrl modelHub;
    /// Base64 SHA-256 digests of the DER SubjectPublicKeyInfo of keys in the API host's chain.
    QStringList pins;
    /// Empty when this build has no Google sign-in.
    QString googleClientID;
    QString googleClientSecret;
    QUrl googleAuthorizationURL;
    QUrl googleTokenURL;
    /// Empty when this build checks for no updates.
    QUrl updateFeed;

    /// The build's values.
    static Endpoints defaults();
    /// The build's values with the environment's overrides, checked.
    static Endpoints fromEnvironment();
    /// The process's endpoints, read from the environment on first use. Throws `ConfigurationError` while they
    /// cannot work, so that nothing talks to a peer that it cannot trust.
    static const Endpoints& current();

    /// Throws `ConfigurationError` for plain HTTP beyond this machine, an origin with a path, or an HTTPS origin
    /// without valid pins.
    void validate() const;

    QString apiHost() const { return apiOrigin.host(); }
    /// The origin's text followed by `path`, such as "/v1/tones".
    QUrl apiURL(const QString& path) const;
    /// The web socket's address: the origin with "ws" or "wss" for its scheme, and "/v1/ws".
    QUrl socketURL() const;
    /// Whether connections to the API host are pinned: always for HTTPS.
    bool isPinned() const { return apiOrigin.scheme() == "https"; }
};

/// Whether `host` names this machine: "localhost", 127.0.0.0/8 or ::1.
bool isLoopbackHost(const QString& host);

} // namespace vocto
