#include "sync/EventLog.h"

#include "server/Http.h"

#include "VoctoKit/base/Identifiers.h"
#include "VoctoKit/base/Json.h"
#include "VoctoKit/service/ServiceSession.h"
#include "VoctoKit/service/SyncRecords.h"

#include <QJsonArray>

namespace vocto::local {

namespace {

const QStringList operations{"add", "edit", "delete"};

/// What an answer may hold besides its events: the braces, the two keys and the largest cursor.
constexpr qint64 answerFrame = 64;

template <typename Payload>
Change readPayload(
    const QJsonValue& value, std::optional<QString> Payload::* first, std::optional<QString> Payload::* second)
{
    const auto payload = json::fromValue<Payload>(value);
    return {payload.op, payload.id, payload.*first, payload.*second};
}

template <typename PullEvent>
QJsonValue writePullEvent(const Change& change, const QDateTime& recordedAt, std::optional<QString> PullEvent::* first,
    std::optional<QString> PullEvent::* second)
{
    PullEvent event{};
    event.op = change.op;
    event.id = change.record;
    event.*first = change.first;
    event.*second = change.second;
    event.timestamp = json::toValue(recordedAt).toString();
    return json::toValue(event);
}

} // namespace

Collection Collection::dictionary()
{
    return {"/v1/dictionary/events", "dictionary", Presence::optional, Uniqueness::uniqueFirst,
        [](const QJsonValue& value) {
            return readPayload(value, &DictEventPayload::text, &DictEventPayload::replacement);
        },
        [](const Change& change, const QDateTime& recordedAt) {
            return writePullEvent(change, recordedAt, &DictPullEvent::text, &DictPullEvent::replacement);
        },
        1000, 1000, "text", "replacement"};
}

Collection Collection::snippets()
{
    return {"/v1/snippets/events", "snippet", Presence::required, Uniqueness::any,
        [](const QJsonValue& value) {
            return readPayload(value, &SnippetEventPayload::name, &SnippetEventPayload::content);
        },
        [](const Change& change, const QDateTime& recordedAt) {
            return writePullEvent(change, recordedAt, &SnippetPullEvent::name, &SnippetPullEvent::content);
        },
        1000, 100'000, "name", "content"};
}

EventLog::EventLog(Database& database, const Clock& clock, Collection collection)
    : m_database(database)
    , m_clock(clock)
    , m_collection(std::move(collection))
{
}

Change EventLog::readChange(const QJsonValue& value) const
{
    auto change = m_collection.read(value);
    if (!operations.contains(change.op))
        throw ApiError::badRequest(QString("\"%1\" is not an operation; use add, edit or delete.").arg(change.op));
    const auto id = parseUuid(change.record);
    if (!id)
        throw ApiError::badRequest(QString("\"%1\" is not a UUID.").arg(change.record));
    change.record = uuidString(*id);
    if (change.op == "delete")
        return {change.op, change.record, std::nullopt, std::nullopt};
    if (!change.first || (m_collection.second == Collection::Presence::required && !change.second))
        throw ApiError::badRequest(QString("An \"%1\" leaves out a value that it needs.").arg(change.op));
    for (const auto& [value, longest, name] :
        {std::tuple{&change.first, m_collection.longestFirst, &m_collection.firstName},
            std::tuple{&change.second, m_collection.longestSecond, &m_collection.secondName}})
        if (*value && (*value)->size() > longest)
            throw ApiError(413, "value_too_long",
                QString("A %1's \"%2\" holds at most %3 characters.").arg(m_collection.table, *name).arg(longest));
    return change;
}

bool EventLog::exists(const QString& record) const
{
    return !m_database
                .select([](const Statement&) { return true; },
                    QString("SELECT 1 FROM %1_records WHERE record = ?").arg(m_collection.table), record)
                .empty();
}

void EventLog::refuseDuplicate(const Change& change) const
{
    if (m_collection.uniqueness != Collection::Uniqueness::uniqueFirst)
        return;
    const auto others = m_database.select([](const Statement&) { return true; },
        QString("SELECT 1 FROM %1_records WHERE first = ? AND record <> ?").arg(m_collection.table), *change.first,
        change.record);
    if (!others.empty())
        throw ApiError(409, "duplicate_text", QString("\"%1\" is already in the dictionary.").arg(*change.first));
}

bool EventLog::apply(const Change& change)
{
    const auto& table = m_collection.table;
    // The same rules as every client's: an add never overwrites, an edit or delete of an unknown record is void.
    if (exists(change.record) == (change.op == "add"))
        return false;
    if (change.op == "delete") {
        m_database.execute(QString("DELETE FROM %1_records WHERE record = ?").arg(table), change.record);
    } else {
        refuseDuplicate(change);
        m_database.execute(
            QString("INSERT OR REPLACE INTO %1_records (record, first, second) VALUES (?, ?, ?)").arg(table),
            change.record, *change.first, change.second);
    }
    m_database.execute(
        QString("INSERT INTO %1_events (op, record, first, second, recorded_at) VALUES (?, ?, ?, ?, ?)").arg(table),
        change.op, change.record, change.first, change.second, m_clock.now());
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
    std::vector<Change> changes;
    try {
        const auto list = json::required<QJsonArray>(body, "events");
        if (list.size() > largestBatch)
            throw ApiError(413, "too_many_events", QString("Send at most %1 events at a time.").arg(largestBatch));
        for (qsizetype index = 0; index < list.size(); ++index) {
            try {
                changes.push_back(readChange(list[index]));
            } catch (const json::DecodingError& error) {
                throw error.under(QString::number(index)).under("events");
            }
        }
    } catch (const json::DecodingError& error) {
        throw ApiError::badRequest(messageOf(error));
    }
    int applied = 0;
    m_database.transaction([&] {
        for (const auto& change : changes)
            applied += apply(change) ? 1 : 0;
    });
    return json::toValue(SyncResponse{applied, lastEventID()}).toObject();
}

QJsonObject EventLog::pull(std::optional<qint64> since) const
{
    const auto read = [&](const Statement& row) {
        return std::pair(row.integer(5),
            m_collection.write({row.text(0), row.text(1), row.optionalText(2), row.optionalText(3)}, row.date(4)));
    };
    QJsonArray events;
    // Measured as written, escapes and all, with the comma before it.
    qint64 size = answerFrame;
    std::optional<qint64> lastSent;
    for (const auto& [id, event] : m_database.select(read,
             QString("SELECT op, record, first, second, recorded_at, id FROM %1_events WHERE id > ? ORDER BY id")
                 .arg(m_collection.table),
             since.value_or(std::numeric_limits<qint64>::min()))) {
        size += json::serialize(event).size() + 1;
        // No single event comes near the limit, so every answer brings at least one.
        if (!events.isEmpty() && size > ServiceSession::maxAnswerBytes)
            return {{"events", events}, {"last_event_id", *lastSent}};
        events.append(event);
        lastSent = id;
    }
    return {{"events", events}, {"last_event_id", lastEventID()}};
}

} // namespace vocto::local
