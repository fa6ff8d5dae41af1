#include "sync/EventLog.h"

#include "server/Http.h"
#include "state/DateText.h"

#include "VoctoKit/base/Identifiers.h"
#include "VoctoKit/base/Json.h"

#include <QJsonArray>

namespace vocto::local {

struct EventLog::Event {
    QString op;
    QString record;
    std::optional<QString> first;
    std::optional<QString> second;
};

namespace {

const QStringList operations{"add", "edit", "delete"};

} // namespace

Collection Collection::dictionary()
{
    return {"/v1/dictionary/events", "dictionary", "text", "replacement", Presence::optional, Uniqueness::uniqueFirst};
}

Collection Collection::snippets()
{
    return {"/v1/snippets/events", "snippet", "name", "content", Presence::required, Uniqueness::any};
}

EventLog::EventLog(Database& database, const Clock& clock, Collection collection)
    : m_database(database)
    , m_clock(clock)
    , m_collection(std::move(collection))
{
}

EventLog::Event EventLog::readEvent(const QJsonValue& value) const
{
    const auto object = json::fromValue<QJsonObject>(value);
    Event event{json::required<QString>(object, "op"), json::required<QString>(object, "id"), {}, {}};
    if (!operations.contains(event.op))
        throw ApiError::badRequest(QString("\"%1\" is not an operation; use add, edit or delete.").arg(event.op));
    const auto id = parseUuid(event.record);
    if (!id)
        throw ApiError::badRequest(QString("\"%1\" is not a UUID.").arg(event.record));
    event.record = uuidString(*id);
    if (event.op == "delete")
        return event;
    event.first = json::required<QString>(object, m_collection.firstKey);
    event.second = m_collection.second == Collection::Presence::required
        ? std::optional(json::required<QString>(object, m_collection.secondKey))
        : json::optional<QString>(object, m_collection.secondKey);
    return event;
}

bool EventLog::exists(const QString& record) const
{
    return !m_database
                .select([](const Statement&) { return true; },
                    QString("SELECT 1 FROM %1_records WHERE record = ?").arg(m_collection.table), record)
                .empty();
}

void EventLog::refuseDuplicate(const Event& event) const
{
    if (m_collection.uniqueness != Collection::Uniqueness::uniqueFirst)
        return;
    const auto others = m_database.select([](const Statement&) { return true; },
        QString("SELECT 1 FROM %1_records WHERE first = ? AND record <> ?").arg(m_collection.table), *event.first,
        event.record);
    if (!others.empty())
        throw ApiError(409, "duplicate_text", QString("\"%1\" is already in the dictionary.").arg(*event.first));
}

bool EventLog::apply(const Event& event)
{
    const auto& table = m_collection.table;
    // The same rules as every client's: an add never overwrites, an edit or delete of an unknown record is void.
    if (exists(event.record) == (event.op == "add"))
        return false;
    if (event.op == "delete") {
        m_database.execute(QString("DELETE FROM %1_records WHERE record = ?").arg(table), event.record);
    } else {
        refuseDuplicate(event);
        m_database.execute(QString("INSERT OR REPLACE INTO %1_records (record, first, second) VALUES (?, ?, ?)").arg(table),
            event.record, *event.first, event.second);
    }
    m_database.execute(
        QString("INSERT INTO %1_events (op, record, first, second, recorded_at) VALUES (?, ?, ?, ?, ?)").arg(table),
        event.op, event.record, event.first, event.second, m_clock.now());
    return true;
}

qint64 EventLog::lastEventID() const
{
    const auto last = m_database.select([](const Statement& row) { return row.integer(0); },
        QString("SELECT COALESCE(MAX(id), 0) FROM %1_events").arg(m_collection.table));
    return last.front();
}

QJsonObject EventLog::push(const QJsonObject& body)
{
    std::vector<Event> events;
    try {
        const auto list = json::required<QJsonArray>(body, "events");
        if (list.size() > largestBatch)
            throw ApiError(413, "too_many_events", QString("Send at most %1 events at a time.").arg(largestBatch));
        for (qsizetype index = 0; index < list.size(); ++index) {
            try {
                events.push_back(readEvent(list[index]));
            } catch (const json::DecodingError& error) {
                throw error.under(QString::number(index)).under("events");
            }
        }
    } catch (const json::DecodingError& error) {
        throw ApiError::badRequest(messageOf(error));
    }
    qint64 applied = 0;
    m_database.transaction([&] {
        for (const auto& event : events)
            applied += apply(event) ? 1 : 0;
    });
    return {{"applied", applied}, {"last_event_id", lastEventID()}};
}

QJsonObject EventLog::pull(std::optional<qint64> since) const
{
    const auto read = [&](const Statement& row) {
        QJsonObject event{{"op", row.text(1)}, {"id", row.text(2)}, {"timestamp", dateText(row.date(5))}};
        if (!row.isNull(3))
            event.insert(m_collection.firstKey, row.text(3));
        if (!row.isNull(4))
            event.insert(m_collection.secondKey, row.text(4));
        return event;
    };
    QJsonArray events;
    for (const auto& event : m_database.select(read,
             QString("SELECT id, op, record, first, second, recorded_at FROM %1_events WHERE id > ? ORDER BY id")
                 .arg(m_collection.table),
             since.value_or(std::numeric_limits<qint64>::min())))
        events.append(event);
    return {{"events", events}, {"last_event_id", lastEventID()}};
}

} // namespace vocto::local
