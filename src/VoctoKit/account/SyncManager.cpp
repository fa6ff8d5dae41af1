#include "VoctoKit/account/SyncManager.h"

#include "VoctoKit/account/SyncCollections.h"
#include "VoctoKit/account/Unauthorized.h"
#include "VoctoKit/base/Identifiers.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/service/VoctoError.h"

namespace vocto {

namespace {

const Logger logger{"sync"};

/// A failed pull as the log tells it. The error of a refused answer describes itself as a failed transcription,
/// which would send whoever reads the log the wrong way.
QString pullFailure(const std::exception& error)
{
    const auto* refusal = dynamic_cast<const VoctoError*>(&error);
    if (!refusal || refusal->statusCode() == 0)
        return messageOf(error);
    const auto status = refusal->statusCode();
    return status >= 300 && status <= 399
        ? QString("the service answered with a redirect (HTTP %1), which a pull does not follow").arg(status)
        : QString("the service answered HTTP %1").arg(status);
}

} // namespace

SyncManager::SyncManager(Preferences& defaults, AuthManager& auth, ServiceSession& network, DictionaryStore& dictionary,
    SnippetStore& snippets)
    : m_defaults(defaults)
    , m_auth(auth)
    , m_network(network)
    , m_dictionary(dictionary)
    , m_snippets(snippets)
{
}

void SyncManager::resetCursors()
{
    m_defaults.remove(dictionaryCursorKey);
    m_defaults.remove(snippetCursorKey);
}

Task<> SyncManager::syncDictionary()
{
    return pull<DictionaryCollection>();
}

Task<> SyncManager::syncSnippets()
{
    return pull<SnippetCollection>();
}

template <typename Collection>
Task<> SyncManager::pull()
{
    const auto token = m_auth.sessionToken();
    if (!token)
        co_return;
    const APIClient client(*token, m_network);

    if (m_defaults.contains(Collection::cursorKey)) {
        bool isEmpty = true;
        try {
            isEmpty = Collection::store(*this).allSnapshots().empty();
        } catch (const std::exception& error) {
            // An unreadable store is treated as an empty one: the whole log comes again.
            logger.error("The {} store could not be read: {}", Collection::name, error);
        }
        if (isEmpty) {
            logger.info(Collection::emptyStoreLine);
            m_defaults.remove(Collection::cursorKey);
        }
    }

    std::optional<typename Collection::Response> answer;
    try {
        answer = co_await m_auth.forCurrentSession(
            Collection::pull(client, m_defaults.value<qint64>(Collection::cursorKey)));
    } catch (const Cancelled&) {
        co_return; // the session that asked has ended; its events are no longer this store's business
    } catch (const std::exception& error) {
        if (isUnauthorized(error)) {
            logger.error(Collection::pullRefusedLine);
            m_auth.clearSession();
        } else {
            logger.error(Collection::pullFailedLine, pullFailure(error));
        }
        co_return;
    }

    // A pull may bring the whole log. Each batch is one transaction with one announcement of the change, and the
    // event loop turns between batches, so that quitting or a dictation need not wait for the rest.
    auto& store = Collection::store(*this);
    const auto& events = answer->events;
    for (std::size_t start = 0; start < events.size(); start += pullBatch) {
        if (start > 0)
            co_await m_lifetime.guard(nextTurn());
        const auto end = std::min(events.size(), start + pullBatch);
        try {
            store.transaction([&] {
                for (auto index = start; index < end; ++index)
                    Collection::apply(store, events[index]);
            });
        } catch (const std::exception& error) {
            // The cursor stays, so that the next pull brings the rest again; what was saved keeps.
            logger.error(Collection::pullFailedLine, error);
            co_return;
        }
    }
    if (answer->lastEventID >= 1)
        m_defaults.set<qint64>(Collection::cursorKey, answer->lastEventID);
}

template <typename Collection>
Task<> SyncManager::push(typename Collection::Payload event, Failures failures)
{
    const auto token = m_auth.sessionToken();
    if (!token) {
        if (failures == Failures::thrown)
            throw VoctoError::notAuthenticated();
        co_return;
    }
    const APIClient client(*token, m_network);
    const auto cursorBefore = m_defaults.value<qint64>(Collection::cursorKey);
    const auto op = event.op;

    SyncResponse answer;
    try {
        answer = co_await m_auth.forCurrentSession(Collection::push(client, std::move(event)));
    } catch (const Cancelled&) {
        if (failures == Failures::thrown)
            throw;
        co_return;
    } catch (const std::exception& error) {
        if (isUnauthorized(error)) {
            logger.error("Push {} {} returned 401 — session expired", Collection::name, op);
            m_auth.clearSession();
            if (failures == Failures::thrown)
                throw VoctoError::unauthorized();
        } else {
            logger.error(Collection::pushFailedLine, error);
            if (failures == Failures::thrown)
                throw;
        }
        co_return;
    }

    // The answer names the service's latest event, which may be another device's: taking it as the cursor would skip
    // what others wrote since the last pull. Only when our events fill the whole gap can nothing lie in between.
    const auto cursorNow = m_defaults.value<qint64>(Collection::cursorKey);
    if (cursorBefore && cursorNow == cursorBefore && answer.applied >= 1
        && answer.lastEventID == *cursorBefore + answer.applied)
        m_defaults.set<qint64>(Collection::cursorKey, answer.lastEventID);
}

Task<> SyncManager::pushDictionaryAdd(QUuid id, QString text, std::optional<QString> replacement)
{
    return push<DictionaryCollection>(
        {"add", uuidString(id), std::move(text), std::move(replacement)}, Failures::logged);
}

Task<> SyncManager::pushDictionaryEdit(QUuid id, QString text, std::optional<QString> replacement)
{
    return push<DictionaryCollection>(
        {"edit", uuidString(id), std::move(text), std::move(replacement)}, Failures::thrown);
}

Task<> SyncManager::pushDictionaryDelete(QUuid id)
{
    return push<DictionaryCollection>({"delete", uuidString(id), std::nullopt, std::nullopt}, Failures::logged);
}

Task<> SyncManager::pushSnippetAdd(QUuid id, QString name, QString content, Sharing sharing)
{
    if (sharing == Sharing::localOnly)
        co_return;
    co_await push<SnippetCollection>({"add", uuidString(id), std::move(name), std::move(content)}, Failures::logged);
}

Task<> SyncManager::pushSnippetEdit(QUuid id, QString name, QString content, Sharing sharing)
{
    if (sharing == Sharing::localOnly)
        co_return;
    co_await push<SnippetCollection>({"edit", uuidString(id), std::move(name), std::move(content)}, Failures::logged);
}

Task<> SyncManager::pushSnippetDelete(QUuid id, Sharing sharing)
{
    if (sharing == Sharing::localOnly)
        co_return;
    co_await push<SnippetCollection>({"delete", uuidString(id), std::nullopt, std::nullopt}, Failures::logged);
}

} // namespace vocto
