#pragma once

#include "VoctoKit/base/Clock.h"
#include "VoctoKit/data/Database.h"

#include <QJsonObject>

namespace vocto::local {

class Router;

/// One change of a record. `first` and `second` are the text and replacement of a dictionary entry, or the name and
/// content of a snippet.
struct Change {
    QString op;
    QString record;
    std::optional<QString> first;
    std::optional<QString> second;
};

/// What tells the dictionary and the snippets apart; the log itself is the same for both.
struct Collection {
    enum class Uniqueness { any, uniqueFirst };
    enum class Presence { optional, required };

    /// A pushed event as its wire record reads it; a `json::DecodingError` when it is none.
    using Reader = Change (*)(const QJsonValue& value);
    /// A kept event as clients pull it.
    using Writer = QJsonValue (*)(const Change& change, const QDateTime& recordedAt);

    QString path;
    /// The table prefix: "<table>_events" is the log, "<table>_records" the state that it leads to.
    QString table;
    /// Whether an add or edit must carry the second value.
    Presence second;
    /// Whether two records may share their first value.
    Uniqueness uniqueness;
    Reader read;
    Writer write;
    /// The longest first and second values, in UTF-16 code units, and what they are called in a refusal. Any entry
    /// of the log stays far smaller than the largest answer that clients take.
    qsizetype longestFirst;
    qsizetype longestSecond;
    QString firstName;
    QString secondName;

    static Collection dictionary();
    static Collection snippets();
};

/// An append-only log of one collection's changes. Each change that a client pushes is kept once it changes the
/// collection, and every client pulls the changes after the last one it has seen.
class EventLog {
public:
    static constexpr qsizetype largestBatch = 1000;

    EventLog(Database& database, const Clock& clock, Collection collection);

    /// {"events": [...]} in; {"applied": n, "last_event_id": id} out. All of the batch or none of it.
    QJsonObject push(const QJsonObject& body);
    /// The events after `since` (all when none), and the id of the last event. When they would make an answer larger
    /// than clients take, only the first of them come, with the id of the last one that came: the client's next pull
    /// names it as its cursor and gets the rest.
    QJsonObject pull(std::optional<qint64> since) const;

    void addRoutes(Router& router);

private:
    Change readChange(const QJsonValue& value) const;
    /// False when the change would change nothing.
    bool apply(const Change& change);
    bool exists(const QString& record) const;
    void refuseDuplicate(const Change& change) const;
    qint64 lastEventID() const;

    Database& m_database;
    const Clock& m_clock;
    Collection m_collection;
};

} // namespace vocto::local
