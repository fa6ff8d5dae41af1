#pragma once

#include "VoctoKit/data/RecordStore.h"
#include "VoctoKit/data/Records.h"

namespace vocto {

/// The personal dictionary. An identifier that no entry has is no error.
class DictionaryStore final : public RecordStore {
public:
    using Snapshot = DictionaryEntry;

    explicit DictionaryStore(Database& modelContext)
        : RecordStore(modelContext)
    {
    }

    /// Newest first.
    std::vector<Snapshot> allSnapshots() const;
    /// The texts of the entries without a replacement, oldest first.
    QStringList vocabulary() const;
    /// The entries with a replacement, oldest first.
    std::vector<Snapshot> replacementRules() const;
    std::optional<Snapshot> findByText(const QString& text) const;

    void insert(const DictionaryEntry& entry);
    void insertIfNotExists(const DictionaryEntry& entry);
    void updateText(const QUuid& id, const QString& text);
    void updateReplacement(const QUuid& id, const std::optional<QString>& replacement);
    void remove(const DictionaryEntry& entry) { deleteByID(entry.id); }
    void deleteByID(const QUuid& id);
    void deleteAll();
};

} // namespace vocto
