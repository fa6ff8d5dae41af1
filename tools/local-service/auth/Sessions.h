#pragma once

#include "server/Http.h"

#include "VoctoKit/base/Clock.h"
#include "VoctoKit/data/Database.h"

namespace vocto::local {

struct IssuedSession {
    QString token;
    /// Whole seconds, UTC.
    QDateTime expiresAt;
};

/// Session tokens: random, kept only as their SHA-256 digest, valid for a fixed time and until revoked.
class Sessions {
public:
    static constexpr auto lifetime = std::chrono::days(30);

    Sessions(Database& database, const Clock& clock);

    IssuedSession issue(qint64 device);
    /// The caller that a live token belongs to.
    std::optional<Caller> find(const QString& token) const;
    /// The caller of a request's "Authorization: Bearer" header.
    std::optional<Caller> authenticate(const Request& request) const;
    void revoke(const QByteArray& tokenDigest);
    void revokeDevice(qint64 device);

    static QByteArray digest(const QString& token);

private:
    Database& m_database;
    const Clock& m_clock;
};

} // namespace vocto::local
