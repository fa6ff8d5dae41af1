#include "support/ScriptedEventLog.h"

namespace vocto {

namespace {

/// Whether an added or edited entry would take a text that another entry of the log holds, which the service refuses.
bool takesAnotherText(const std::vector<QJsonObject>& events, const QJsonObject& event)
{
    if (event.value("op") == "delete" || !event.contains("text"))
        return false;
    QMap<QString, QString> texts;
    for (const auto& earlier : events) {
        if (earlier.value("op") == "delete")
            texts.remove(earlier.value("id").toString());
        else if (earlier.contains("text"))
            texts.insert(earlier.value("id").toString(), earlier.value("text").toString());
    }
    for (auto entry = texts.cbegin(); entry != texts.cend(); ++entry)
        if (entry.value() == event.value("text").toString() && entry.key() != event.value("id").toString())
            return true;
    return false;
}

} // namespace

ScriptedEventLog::ScriptedEventLog(ScriptedPeer& peer)
{
    serve(peer, dictionary);
    serve(peer, snippets);
}

void ScriptedEventLog::append(Log& log, QJsonObject event)
{
    event.insert("event_id", qint64(log.events.size()) + 1);
    event.insert("timestamp", "2026-03-01T09:30:00Z");
    log.events.push_back(event);
}

void ScriptedEventLog::serve(ScriptedPeer& peer, Log& log)
{
    peer.on("GET", log.path, [&log](const ScriptedPeer::Request& request) {
        const auto since = request.query.queryItemValue("since_id").toLongLong();
        QJsonArray events;
        for (const auto& event : log.events) {
            if (event.value("event_id").toInteger() > since)
                events.append(event);
        }
        return ScriptedPeer::Response::json(
            200, QJsonDocument(QJsonObject{{"events", events}, {"last_event_id", qint64(log.events.size())}}).toJson());
    });
    peer.on("POST", log.path, [this, &log](const ScriptedPeer::Request& request) {
        const auto events = request.json().value("events").toArray();
        if (&log == &dictionary && !events.isEmpty() && takesAnotherText(log.events, events.first().toObject()))
            return ScriptedPeer::Response::json(409, R"({"error": {"code": "duplicate_text"}})");
        for (const auto& event : events) {
            log.pushed.push_back(event.toObject());
            append(log, event.toObject());
        }
        return ScriptedPeer::Response::json(200,
            QJsonDocument(QJsonObject{{"applied", events.size()}, {"last_event_id", qint64(log.events.size())}})
                .toJson());
    });
}

} // namespace vocto
