#include "Vocto/pages/dictionary/DictionaryEditorModel.h"

#include "VoctoKit/base/Async.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/base/Text.h"
#include "VoctoKit/dictation/ReplacementEngine.h"
#include "VoctoKit/service/VoctoError.h"

namespace vocto {

namespace {
const Logger logger("pages");
}

DictionaryEditorModel::DictionaryEditorModel(DictionaryStore& store, SyncManager* syncManager)
    : m_store(store)
    , m_syncManager(syncManager)
{
}

void DictionaryEditorModel::beginNew()
{
    load(std::nullopt);
}

void DictionaryEditorModel::beginEdit(const DictionaryEntry& entry)
{
    load(entry);
}

void DictionaryEditorModel::load(std::optional<DictionaryEntry> entry)
{
    // A change that still waits for the service finishes on its own; the sheet no longer hears of it.
    m_lifetime.renew();
    setSaving(false);
    m_entry = std::move(entry);
    Q_EMIT entryChanged();
    setText(m_entry ? m_entry->text : QString());
    setKind(m_entry && m_entry->replacement ? Kind::rule : Kind::hint);
    setReplacement(m_entry ? m_entry->replacement.value_or(QString()) : QString());
    setFailure({});
}

QStringList DictionaryEditorModel::variants() const
{
    return ReplacementRule{m_text, {}}.alternatives();
}

bool DictionaryEditorModel::canSave() const
{
    if (m_isSaving || text::trimmed(m_text).isEmpty())
        return false;
    // A rule whose text is only separators would never match anything.
    return m_kind == Kind::hint || !variants().isEmpty();
}

void DictionaryEditorModel::setText(const QString& text)
{
    if (text == m_text)
        return;
    const bool could = canSave();
    m_text = text;
    Q_EMIT textChanged();
    updateCanSave(could);
}

void DictionaryEditorModel::setKind(Kind kind)
{
    if (kind == m_kind)
        return;
    const bool could = canSave();
    m_kind = kind;
    Q_EMIT kindChanged();
    updateCanSave(could);
}

void DictionaryEditorModel::setReplacement(const QString& replacement)
{
    if (replacement == m_replacement)
        return;
    m_replacement = replacement;
    Q_EMIT replacementChanged();
}

void DictionaryEditorModel::updateCanSave(bool could)
{
    if (canSave() != could)
        Q_EMIT canSaveChanged();
}

DictionaryEntry DictionaryEditorModel::edited() const
{
    auto entry = m_entry.value_or(DictionaryEntry{});
    entry.text = text::trimmed(m_text);
    entry.replacement = m_kind == Kind::rule ? std::optional(m_replacement) : std::nullopt;
    return entry;
}

void DictionaryEditorModel::save()
{
    if (!canSave())
        return;
    const auto entry = edited();
    if (m_entry && entry == *m_entry) {
        Q_EMIT saved();
        return;
    }
    // The service refuses a second entry with the same text; so does this machine, rather than keep one that the
    // service would never hear of.
    const auto namesake = m_store.findByText(entry.text);
    if (namesake && namesake->id != entry.id) {
        setFailure(VoctoError::duplicateText().errorDescription());
        return;
    }
    if (m_entry)
        detach(change(entry));
    else
        add(entry);
}

void DictionaryEditorModel::add(const DictionaryEntry& entry)
{
    try {
        m_store.insert(entry);
    } catch (const std::exception& error) {
        // Nothing is pushed: the service must not hear of an entry that this machine does not have.
        logger.error("A dictionary entry could not be added: {}", messageOf(error));
        setFailure(tr("The entry could not be saved: %1").arg(messageOf(error)));
        return;
    }
    if (m_syncManager)
        detach(m_syncManager->pushDictionaryAdd(entry.id, entry.text, entry.replacement));
    m_entry = entry;
    setFailure({});
    Q_EMIT saved();
}

Task<> DictionaryEditorModel::change(DictionaryEntry entry)
{
    setFailure({});
    setSaving(true);
    try {
        if (m_syncManager)
            co_await m_lifetime.guard(m_syncManager->pushDictionaryEdit(entry.id, entry.text, entry.replacement));
        m_store.transaction([&] {
            m_store.updateText(entry.id, entry.text);
            m_store.updateReplacement(entry.id, entry.replacement);
        });
    } catch (const std::exception& error) {
        logger.warning("A dictionary entry could not be changed: {}", messageOf(error));
        setSaving(false);
        setFailure(tr("The entry could not be saved: %1").arg(messageOf(error)));
        co_return;
    }
    m_entry = entry;
    setSaving(false);
    Q_EMIT saved();
}

void DictionaryEditorModel::setSaving(bool saving)
{
    if (saving == m_isSaving)
        return;
    const bool could = canSave();
    m_isSaving = saving;
    Q_EMIT isSavingChanged();
    updateCanSave(could);
}

void DictionaryEditorModel::setFailure(QString failure)
{
    if (failure == m_failure)
        return;
    m_failure = std::move(failure);
    Q_EMIT failureChanged();
}

} // namespace vocto
