#pragma once

#include "VoctoKit/base/Json.h"

namespace vocto {

/// One change of the personal dictionary, as pushed. "delete" carries neither text nor replacement.
struct DictEventPayload {
    QString op;
    /// The entry's identifier in its 36-character upper-case form.
    QString id;
    std::optional<QString> text;
    std::optional<QString> replacement;

    bool operator==(const DictEventPayload&) const = default;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"op", &DictEventPayload::op},
            json::Field{"id", &DictEventPayload::id},
            json::Field{"text", &DictEventPayload::text},
            json::Field{"replacement", &DictEventPayload::replacement},
        };
    }
};

/// One change of a snippet, as pushed. Local-only snippets never become one.
struct SnippetEventPayload {
    QString op;
    QString id;
    std::optional<QString> name;
    std::optional<QString> content;

    bool operator==(const SnippetEventPayload&) const = default;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"op", &SnippetEventPayload::op},
            json::Field{"id", &SnippetEventPayload::id},
            json::Field{"name", &SnippetEventPayload::name},
            json::Field{"content", &SnippetEventPayload::content},
        };
    }
};

/// The answer of either push.
struct SyncResponse {
    int applied = 0;
    /// The service's latest event of that collection, which may be another device's.
    qint64 lastEventID = 0;

    bool operator==(const SyncResponse&) const = default;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"applied", &SyncResponse::applied},
            json::Field{"last_event_id", &SyncResponse::lastEventID},
        };
    }
};

struct DictPullEvent {
    QString op;
    QString id;
    std::optional<QString> text;
    std::optional<QString> replacement;
    /// The service's text, never interpreted.
    QString timestamp;

    bool operator==(const DictPullEvent&) const = default;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"op", &DictPullEvent::op},
            json::Field{"id", &DictPullEvent::id},
            json::Field{"text", &DictPullEvent::text},
            json::Field{"replacement", &DictPullEvent::replacement},
            json::Field{"timestamp", &DictPullEvent::timestamp},
        };
    }
};

struct SnippetPullEvent {
    QString op;
    QString id;
    std::optional<QString> name;
    std::optional<QString> content;
    QString timestamp;

    bool operator==(const SnippetPullEvent&) const = default;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"op", &SnippetPullEvent::op},
            json::Field{"id", &SnippetPullEvent::id},
            json::Field{"name", &SnippetPullEvent::name},
            json::Field{"content", &SnippetPullEvent::content},
            json::Field{"timestamp", &SnippetPullEvent::timestamp},
        };
    }
};

/// The events after a cursor, in the service's order, and the collection's last event.
template <typename Event>
struct PullResponse {
    std::vector<Event> events;
    qint64 lastEventID = 0;

    bool operator==(const PullResponse&) const = default;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"events", &PullResponse::events},
            json::Field{"last_event_id", &PullResponse::lastEventID},
        };
    }
};

using DictPullResponse = PullResponse<DictPullEvent>;
using SnippetPullResponse = PullResponse<SnippetPullEvent>;

} // namespace vocto
