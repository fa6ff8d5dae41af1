#include "Vocto/pages/snippets/SnippetEditorModel.h"

#include "VoctoKit/base/Async.h"
#include "VoctoKit/base/Error.h"
#include "VoctoKit/base/Log.h"

namespace vocto {

namespace {
const Logger logger("pages");
}

SnippetEditorModel::SnippetEditorModel(SnippetStore& store, SyncManager* syncManager)
    : m_store(store)
    , m_syncManager(syncManager)
{
}

void SnippetEditorModel::beginNew()
{
    load(std::nullopt);
}

void SnippetEditorModel::beginEdit(const Snippet& snippet)
{
    load(snippet);
}

void SnippetEditorModel::load(std::optional<Snippet> snippet)
{
    m_snippet = std::move(snippet);
    Q_EMIT snippetChanged();
    setName(m_snippet ? m_snippet->name : QString());
    setContent(m_snippet ? m_snippet->content : QString());
    setLocalOnly(m_snippet && m_snippet->localOnly);
    setFailure({});
}

void SnippetEditorModel::setName(const QString& name)
{
    if (name == m_name)
        return;
    const bool could = canSave();
    m_name = name;
    Q_EMIT nameChanged();
    if (canSave() != could)
        Q_EMIT canSaveChanged();
}

void SnippetEditorModel::setContent(const QString& content)
{
    if (content == m_content)
        return;
    const bool could = canSave();
    m_content = content;
    Q_EMIT contentChanged();
    if (canSave() != could)
        Q_EMIT canSaveChanged();
}

void SnippetEditorModel::setLocalOnly(bool localOnly)
{
    if (localOnly == m_localOnly)
        return;
    m_localOnly = localOnly;
    Q_EMIT localOnlyChanged();
}

void SnippetEditorModel::setFailure(QString failure)
{
    if (failure == m_failure)
        return;
    m_failure = std::move(failure);
    Q_EMIT failureChanged();
}

bool SnippetEditorModel::save()
{
    if (!canSave())
        return false;
    Snippet changed = m_snippet.value_or(Snippet{});
    changed.name = m_name;
    changed.content = m_content;
    changed.localOnly = m_localOnly;
    try {
        write(changed);
    } catch (const std::exception& error) {
        // Nothing is pushed: the service must not hear of a change that this machine does not have.
        logger.error("A snippet could not be saved: {}", messageOf(error));
        setFailure(tr("The snippet could not be saved: %1").arg(messageOf(error)));
        return false;
    }
    push(changed);
    m_snippet = changed;
    setFailure({});
    return true;
}

void SnippetEditorModel::write(const Snippet& snippet)
{
    if (m_snippet)
        m_store.save(snippet);
    else
        m_store.insert(snippet);
}

void SnippetEditorModel::push(const Snippet& snippet) const
{
    if (!m_syncManager)
        return;
    if (!m_snippet) {
        detach(m_syncManager->pushSnippetAdd(snippet.id, snippet.name, snippet.content, sharingOf(snippet.localOnly)));
        return;
    }
    const bool wasLocalOnly = m_snippet->localOnly;
    // A snippet that changes sides is announced to the service as new, or taken back from it.
    if (wasLocalOnly && !snippet.localOnly)
        detach(m_syncManager->pushSnippetAdd(snippet.id, snippet.name, snippet.content, Sharing::synced));
    else if (!wasLocalOnly && snippet.localOnly)
        detach(m_syncManager->pushSnippetDelete(snippet.id, Sharing::synced));
    else
        detach(m_syncManager->pushSnippetEdit(snippet.id, snippet.name, snippet.content, sharingOf(snippet.localOnly)));
}

} // namespace vocto
