#include "Vocto/pages/dictionary/DictionaryModel.h"

#include "VoctoKit/base/Async.h"
#include "VoctoKit/base/Error.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/dictation/ReplacementEngine.h"

namespace vocto {

namespace {
const Logger logger("pages");
}

DictionaryModel::DictionaryModel(DictionaryStore& dictionary, SyncManager* syncManager)
    : m_dictionary(dictionary)
    , m_syncManager(syncManager)
    , m_editor(dictionary, syncManager)
{
    try {
        m_entries = m_dictionary.allSnapshots();
    } catch (const std::exception& error) {
        logger.warning("The dictionary page could not read the dictionary: {}", error);
    }
    connect(&m_dictionary, &RecordStore::changed, this, &DictionaryModel::reload);
}

int DictionaryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant DictionaryModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto& entry = m_entries[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case textRole:
        return entry.text;
    case variantsRole:
        // A hint is one word or phrase, "|" and all; only a rule parts its text into what may be heard.
        return entry.replacement ? ReplacementRule{entry.text, {}}.alternatives() : QStringList{entry.text};
    case replacementRole:
        return entry.replacement.value_or(QString());
    case isRuleRole:
        return entry.replacement.has_value();
    default:
        return {};
    }
}

QHash<int, QByteArray> DictionaryModel::roleNames() const
{
    return {{textRole, "text"}, {variantsRole, "variants"}, {replacementRole, "replacement"}, {isRuleRole, "isRule"}};
}

bool DictionaryModel::deleteEntry(int row)
{
    if (!isRow(row))
        return false;
    const auto entry = m_entries[static_cast<size_t>(row)];
    try {
        m_dictionary.remove(entry);
    } catch (const std::exception& error) {
        // The service keeps it too: an entry deleted there but not here would come back on no pull.
        logger.error("A dictionary entry could not be deleted: {}", messageOf(error));
        setFailure(tr("The entry could not be deleted: %1").arg(messageOf(error)));
        return false;
    }
    setFailure({});
    if (m_syncManager)
        detach(m_syncManager->pushDictionaryDelete(entry.id));
    return true;
}

void DictionaryModel::beginEdit(int row)
{
    if (isRow(row))
        m_editor.beginEdit(m_entries[static_cast<size_t>(row)]);
}

void DictionaryModel::reload()
{
    std::vector<DictionaryEntry> entries;
    try {
        entries = m_dictionary.allSnapshots();
    } catch (const std::exception& error) {
        // What the page showed stays: a failed read is no empty dictionary.
        logger.warning("The dictionary page could not read the dictionary: {}", error);
        return;
    }
    const auto before = count();
    replaceRows(m_entries, std::move(entries), [](const DictionaryEntry& entry) { return entry.id; });
    if (count() != before)
        Q_EMIT countChanged();
}

void DictionaryModel::setFailure(QString failure)
{
    if (failure == m_failure)
        return;
    m_failure = std::move(failure);
    Q_EMIT failureChanged();
}

} // namespace vocto
