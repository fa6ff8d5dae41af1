#include "VoctoKit/account/SyncCollections.h"

#include "VoctoKit/base/Identifiers.h"
#include "VoctoKit/base/Log.h"

namespace vocto {

namespace {

const Logger logger{"sync"};

/// Runs one store operation of an event; a failure is logged and the next event goes on.
bool attempt(const char* failureLine, const std::function<void()>& operation)
{
    try {
        operation();
        return true;
    } catch (const std::exception& error) {
        logger.error(failureLine, error);
        return false;
    }
}

} // namespace

void DictionaryCollection::apply(DictionaryStore& store, const Event& event)
{
    const auto id = parseUuid(event.id);
    if (event.op == "add" && event.text) {
        // An identifier that is no UUID still gives an entry, under an identifier of our own.
        const DictionaryEntry entry{.id = id.value_or(QUuid::createUuid()),
            .text = *event.text,
            .replacement = event.replacement,
            .createdAt = QDateTime::currentDateTimeUtc()};
        attempt("Dictionary insertIfNotExists failed: {}", [&] { store.insertIfNotExists(entry); });
    } else if (event.op == "edit" && event.text && id) {
        attempt("Dictionary updateText failed: {}", [&] {
            store.updateText(*id, *event.text);
            store.updateReplacement(*id, event.replacement);
        });
    } else if (event.op == "delete" && id) {
        attempt("Dictionary deleteByID failed: {}", [&] { store.deleteByID(*id); });
    }
}

void SnippetCollection::apply(SnippetStore& store, const Event& event)
{
    const auto id = parseUuid(event.id);
    const bool complete = event.name && event.content;
    if (event.op == "add" && complete) {
        const Snippet snippet{.id = id.value_or(QUuid::createUuid()),
            .name = *event.name,
            .content = *event.content,
            .localOnly = false,
            .createdAt = QDateTime::currentDateTimeUtc()};
        attempt("Snippets insertIfNotExists failed: {}", [&] { store.insertIfNotExists(snippet); });
    } else if (event.op == "edit" && complete && id) {
        attempt("Snippets update failed: {}", [&] { store.update(*id, *event.name, *event.content); });
    } else if (event.op == "delete" && id) {
        attempt("Snippets deleteByID failed: {}", [&] { store.deleteByID(*id); });
    }
}

} // namespace vocto
