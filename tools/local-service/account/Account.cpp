#include "account/Account.h"

#include "server/Router.h"

#include "VoctoKit/service/ProfileRecords.h"

namespace vocto::local {

Account::Account(Database& database, Sessions& sessions, const Clock& clock)
    : m_database(database)
    , m_sessions(sessions)
    , m_clock(clock)
{
}

qint64 Account::registerDevice(const QString& deviceID)
{
    m_database.execute("INSERT OR IGNORE INTO devices (device_id, platform, last_seen_at) VALUES (?, 'unknown', ?)",
        deviceID, m_clock.now());
    const auto found = m_database.select(
        [](const Statement& row) { return row.integer(0); }, "SELECT id FROM devices WHERE device_id = ?", deviceID);
    noteActivity(found.front());
    return found.front();
}

void Account::noteActivity(qint64 device, const QString& platform)
{
    m_database.execute("UPDATE devices SET last_seen_at = ? WHERE id = ?", m_clock.now(), device);
    if (!platform.isEmpty())
        m_database.execute("UPDATE devices SET platform = ? WHERE id = ?", platform, device);
}

QJsonObject Account::profile() const
{
    // A local account has no e-mail address; it stays empty rather than made up.
    const auto read = [](const Statement& row) { return MeResponse{{}, provider, row.text(0), row.text(1)}; };
    const auto profiles = m_database.select(read, "SELECT first_name, last_name FROM profile WHERE id = 1");
    return json::toValue(profiles.empty() ? MeResponse{{}, provider, {}, {}} : profiles.front()).toObject();
}

void Account::rename(const QString& firstName, const QString& lastName)
{
    m_database.execute("UPDATE profile SET first_name = ?, last_name = ? WHERE id = 1", firstName, lastName);
}

QJsonObject Account::devices(const Caller& caller) const
{
    const auto read = [&](const Statement& row) {
        return DeviceInfo{row.integer(0), row.text(1), row.text(2), {row.date(3)}, row.integer(0) == caller.device};
    };
    const DevicesResponse answer{
        m_database.select(read, "SELECT id, device_id, platform, last_seen_at FROM devices ORDER BY id")};
    return json::toValue(answer).toObject();
}

bool Account::removeDevice(qint64 device)
{
    bool removed = false;
    m_database.transaction([&] {
        m_sessions.revokeDevice(device);
        removed = m_database.execute("DELETE FROM devices WHERE id = ?", device) > 0;
    });
    return removed;
}

void Account::erase()
{
    m_database.transaction([&] {
        for (const auto* table : {"sessions", "devices", "dictionary_events", "dictionary_records", "snippet_events",
                 "snippet_records", "dictations"})
            m_database.execute(QString("DELETE FROM %1").arg(table));
        rename({}, {});
    });
}

} // namespace vocto::local
