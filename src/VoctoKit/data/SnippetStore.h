#pragma once

#include "VoctoKit/data/RecordStore.h"
#include "VoctoKit/data/Records.h"

namespace vocto {

/// The user's snippets. An identifier that no snippet has is no error.
class SnippetStore final : public RecordStore {
public:
    using Snapshot = Snippet;

    explicit SnippetStore(Database& modelContext)
        : RecordStore(modelContext)
    {
    }

    /// Newest first.
    std::vector<Snapshot> allSnapshots() const;
    /// The names that are not empty, oldest first, of the snippets that may leave this machine: a local-only
    /// snippet's name is never a recognition hint for the service.
    QStringList snippetNames() const;

    // The user's own edits, which reach local-only snippets too.
    void insert(const Snippet& snippet);
    void save(const Snippet& snippet);
    void remove(const Snippet& snippet);
    void deleteAll();

    // The edits of sync, which never change or delete a local-only snippet.
    void insertIfNotExists(const Snippet& snippet);
    void update(const QUuid& id, const QString& name, const QString& content);
    void deleteByID(const QUuid& id);
};

} // namespace vocto
