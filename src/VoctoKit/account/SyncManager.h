#pragma once

#include "VoctoKit/account/AuthManager.h"
#include "VoctoKit/data/DictionaryStore.h"
#include "VoctoKit/data/Preferences.h"
#include "VoctoKit/data/SnippetStore.h"

#include <QObject>

namespace vocto {

class ServiceSession;

/// Whether a snippet may leave the machine.
enum class Sharing { synced, localOnly };

/// Keeps the dictionary and the snippets in step with the service, where each is an event log of the user's. A
/// collection's cursor is the last of the service's events that this store reflects: a pull applies the events after
/// it, and every local change goes out at once as one event. Local-only snippets never leave the machine, and pulled
/// events never touch them.
class SyncManager final : public QObject {
    Q_OBJECT

public:
    static constexpr auto dictionaryCursorKey = "vocto.sync.dictLastEventID";
    static constexpr auto snippetCursorKey = "vocto.sync.snippetLastEventID";
    /// Pulled events applied in one transaction. Each batch's announcement makes the views read the whole store
    /// again, so a batch is large; it still takes well under a second.
    static constexpr std::size_t pullBatch = 5000;

    SyncManager(Preferences& defaults, AuthManager& auth, ServiceSession& network, DictionaryStore& dictionary,
        SnippetStore& snippets);

    std::optional<qint64> dictLastEventID() const { return m_defaults.value<qint64>(dictionaryCursorKey); }
    std::optional<qint64> snippetLastEventID() const { return m_defaults.value<qint64>(snippetCursorKey); }
    void resetCursors();

    /// Pull and apply. They never fail: failures are logged, and a refused token ends the session.
    Task<> syncDictionary();
    Task<> syncSnippets();

    // One event each. Only the edit of an entry reports its failure, so that the editor can keep the change back.
    Task<> pushDictionaryAdd(QUuid id, QString text, std::optional<QString> replacement);
    Task<> pushDictionaryEdit(QUuid id, QString text, std::optional<QString> replacement);
    Task<> pushDictionaryDelete(QUuid id);
    Task<> pushSnippetAdd(QUuid id, QString name, QString content, Sharing sharing);
    Task<> pushSnippetEdit(QUuid id, QString name, QString content, Sharing sharing);
    Task<> pushSnippetDelete(QUuid id, Sharing sharing);

private:
    enum class Failures { logged, thrown };

    template <typename Collection>
    Task<> pull();
    template <typename Collection>
    Task<> push(typename Collection::Payload event, Failures failures);

    friend struct DictionaryCollection;
    friend struct SnippetCollection;

    Preferences& m_defaults;
    AuthManager& m_auth;
    ServiceSession& m_network;
    DictionaryStore& m_dictionary;
    SnippetStore& m_snippets;
    Lifetime m_lifetime;
};

} // namespace vocto
