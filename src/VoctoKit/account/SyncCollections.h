#pragma once

#include "VoctoKit/account/SyncManager.h"
#include "VoctoKit/service/APIClient.h"

// What differs between the two synced collections; `SyncManager` is one algorithm over both.
namespace vocto {

struct DictionaryCollection {
    using Payload = DictEventPayload;
    using Event = DictPullEvent;
    using Response = DictPullResponse;

    static constexpr auto cursorKey = SyncManager::dictionaryCursorKey;
    /// As the log lines name it.
    static constexpr auto name = "dictionary";
    static constexpr auto emptyStoreLine = "Dictionary store empty but cursor exists — resetting for full re-sync";
    static constexpr auto pullRefusedLine = "Dictionary pull returned 401 — session expired";
    static constexpr auto pullFailedLine = "Dictionary pull failed: {}";
    static constexpr auto pushFailedLine = "Push dictionary event failed: {}";

    static DictionaryStore& store(SyncManager& manager) { return manager.m_dictionary; }
    static Task<DictPullResponse> pull(const APIClient& client, std::optional<qint64> cursor)
    {
        return client.pullDictionaryEvents(cursor);
    }
    static Task<SyncResponse> push(const APIClient& client, Payload event)
    {
        return client.pushDictionaryEvents({std::move(event)});
    }
    static void apply(DictionaryStore& store, const Event& event);
};

struct SnippetCollection {
    using Payload = SnippetEventPayload;
    using Event = SnippetPullEvent;
    using Response = SnippetPullResponse;

    static constexpr auto cursorKey = SyncManager::snippetCursorKey;
    static constexpr auto name = "snippet";
    static constexpr auto emptyStoreLine = "Snippet store empty but cursor exists — resetting for full re-sync";
    static constexpr auto pullRefusedLine = "Snippets pull returned 401 — session expired";
    static constexpr auto pullFailedLine = "Snippets pull failed: {}";
    static constexpr auto pushFailedLine = "Push snippet event failed: {}";

    static SnippetStore& store(SyncManager& manager) { return manager.m_snippets; }
    static Task<SnippetPullResponse> pull(const APIClient& client, std::optional<qint64> cursor)
    {
        return client.pullSnippetEvents(cursor);
    }
    static Task<SyncResponse> push(const APIClient& client, Payload event)
    {
        return client.pushSnippetEvents({std::move(event)});
    }
    static void apply(SnippetStore& store, const Event& event);
};

} // namespace vocto
