#pragma once

#include "support/ScriptedPeer.h"

#include <QJsonArray>

#include <vector>

namespace vocto {

/// The service's two event logs, dictionary and snippets, served by a scripted peer as the service keeps them: one
/// user, events numbered per log, a push answered with the log's latest event, a dictionary text that another entry
/// holds refused.
class ScriptedEventLog {
public:
    struct Log {
        QString path;
        std::vector<QJsonObject> events; ///< with "event_id"
        /// Every event that a client pushed, as it arrived.
        std::vector<QJsonObject> pushed;
    };

    explicit ScriptedEventLog(ScriptedPeer& peer);

    Log dictionary{"/v1/dictionary/events", {}, {}};
    Log snippets{"/v1/snippets/events", {}, {}};

    /// Writes an event as another device would.
    void append(Log& log, QJsonObject event);

private:
    void serve(ScriptedPeer& peer, Log& log);
};

} // namespace vocto
