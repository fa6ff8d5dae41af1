#include "auth/Sessions.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace vocto::local {

namespace {

constexpr qsizetype tokenBytes = 32;

QString randomToken()
{
    QByteArray bytes(tokenBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace

Sessions::Sessions(Database& database, const Clock& clock)
    : m_database(database)
    , m_clock(clock)
{
}

QByteArray Sessions::digest(const QString& token)
{
    return QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256);
}

IssuedSession Sessions::issue(qint64 device)
{
    const auto token = randomToken();
    auto expiresAt = m_clock.now().toUTC().addSecs(std::chrono::seconds(lifetime).count());
    expiresAt.setTime(QTime(expiresAt.time().hour(), expiresAt.time().minute(), expiresAt.time().second()));
    m_database.execute("DELETE FROM sessions WHERE expires_at <= ?", m_clock.now());
    m_database.execute("INSERT INTO sessions (token_digest, device, expires_at) VALUES (?, ?, ?)",
        QString::fromLatin1(digest(token).toHex()), device, expiresAt);
    return {token, expiresAt};
}

std::optional<Caller> Sessions::find(const QString& token) const
{
    const auto tokenDigest = digest(token);
    const auto devices = m_database.select([](const Statement& row) { return row.integer(0); },
        "SELECT device FROM sessions WHERE token_digest = ? AND expires_at > ?",
        QString::fromLatin1(tokenDigest.toHex()), m_clock.now());
    if (devices.empty())
        return std::nullopt;
    return Caller{devices.front(), tokenDigest};
}

std::optional<Caller> Sessions::authenticate(const Request& request) const
{
    const auto header = request.header("Authorization");
    if (!header || !header->startsWith("Bearer "))
        return std::nullopt;
    const auto token = QString::fromLatin1(header->mid(7)).trimmed();
    return token.isEmpty() ? std::nullopt : find(token);
}

void Sessions::revoke(const QByteArray& tokenDigest)
{
    m_database.execute("DELETE FROM sessions WHERE token_digest = ?", QString::fromLatin1(tokenDigest.toHex()));
}

void Sessions::revokeDevice(qint64 device)
{
    m_database.execute("DELETE FROM sessions WHERE device = ?", device);
}

} // namespace vocto::local
