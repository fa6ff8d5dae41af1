#include "VoctoKit/service/APIClient.h"

namespace vocto {

Task<SyncResponse> APIClient::pushDictionaryEvents(std::vector<DictEventPayload> events) const
{
    const auto answer = co_await send(post("/v1/dictionary/events", QJsonObject{{"events", json::toValue(events)}}));
    if (answer.status == 409 && answer.errorCode() == "duplicate_text")
        throw VoctoError::duplicateText();
    co_return answer.expect(200, VoctoError::transcriptionFailed).decode<SyncResponse>();
}

Task<DictPullResponse> APIClient::pullDictionaryEvents(std::optional<qint64> lastEventID) const
{
    const auto answer = co_await send(get("/v1/dictionary/events", sinceQuery(lastEventID)));
    co_return answer.expect(200, VoctoError::transcriptionFailed, "").decode<DictPullResponse>();
}

Task<SyncResponse> APIClient::pushSnippetEvents(std::vector<SnippetEventPayload> events) const
{
    const auto answer = co_await send(post("/v1/snippets/events", QJsonObject{{"events", json::toValue(events)}}));
    co_return answer.expect(200, VoctoError::transcriptionFailed, "").decode<SyncResponse>();
}

Task<SnippetPullResponse> APIClient::pullSnippetEvents(std::optional<qint64> lastEventID) const
{
    const auto answer = co_await send(get("/v1/snippets/events", sinceQuery(lastEventID)));
    co_return answer.expect(200, VoctoError::transcriptionFailed, "").decode<SnippetPullResponse>();
}

} // namespace vocto
