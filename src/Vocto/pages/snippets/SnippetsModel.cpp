#include "Vocto/pages/snippets/SnippetsModel.h"

#include "VoctoKit/base/Async.h"
#include "VoctoKit/base/Error.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/base/Text.h"

#include <algorithm>

namespace vocto {

namespace {
const Logger logger("pages");
} // namespace

SnippetsModel::SnippetsModel(Services services)
    : m_services(services)
    , m_editor(services.snippets, services.syncManager)
    , m_snippets(services.snippets.allSnapshots())
{
    connect(&m_services.snippets, &RecordStore::changed, this, &SnippetsModel::reload);
}

int SnippetsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_snippets.size());
}

QVariant SnippetsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !isRow(index.row()))
        return {};
    const auto& snippet = m_snippets.at(static_cast<size_t>(index.row()));
    switch (role) {
    case nameRole:
        return snippet.name;
    case displayContentRole:
        return displayContent(snippet);
    case localOnlyRole:
        return snippet.localOnly;
    case maskedRole:
        return isMasked(snippet);
    default:
        return {};
    }
}

QHash<int, QByteArray> SnippetsModel::roleNames() const
{
    return {{nameRole, "name"}, {displayContentRole, "displayContent"}, {localOnlyRole, "localOnly"},
        {maskedRole, "masked"}};
}

QString SnippetsModel::displayContent(const Snippet& snippet) const
{
    if (!isMasked(snippet))
        return snippet.content;
    return QString(std::min(text::characterCount(snippet.content), maskLength), QChar(0x2022));
}

void SnippetsModel::toggleReveal(int row)
{
    if (!isRow(row))
        return;
    const auto& snippet = m_snippets.at(static_cast<size_t>(row));
    if (!snippet.localOnly)
        return;
    if (!m_revealed.remove(snippet.id))
        m_revealed.insert(snippet.id);
    const auto changed = index(row);
    Q_EMIT dataChanged(changed, changed, {displayContentRole, maskedRole});
}

void SnippetsModel::copy(int row) const
{
    if (isRow(row))
        m_services.clipboard.setText(m_snippets.at(static_cast<size_t>(row)).content);
}

bool SnippetsModel::deleteSnippet(int row)
{
    if (!isRow(row))
        return false;
    const auto snippet = m_snippets.at(static_cast<size_t>(row));
    try {
        m_services.snippets.remove(snippet);
    } catch (const std::exception& error) {
        // The service keeps it too: a snippet deleted there but not here would come back on no pull.
        logger.error("A snippet could not be deleted: {}", messageOf(error));
        setFailure(tr("The snippet could not be deleted: %1").arg(messageOf(error)));
        return false;
    }
    setFailure({});
    if (m_services.syncManager)
        detach(m_services.syncManager->pushSnippetDelete(snippet.id, sharingOf(snippet.localOnly)));
    return true;
}

void SnippetsModel::beginEdit(int row)
{
    if (isRow(row))
        m_editor.beginEdit(m_snippets.at(static_cast<size_t>(row)));
}

void SnippetsModel::maskAll()
{
    if (m_revealed.isEmpty())
        return;
    m_revealed.clear();
    if (!m_snippets.empty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {displayContentRole, maskedRole});
}

void SnippetsModel::reload()
{
    auto snippets = m_services.snippets.allSnapshots();
    // A snippet that is gone or no longer kept here has nothing to mask; its row is redrawn by the replacement.
    QSet<QUuid> stillLocalOnly;
    for (const auto& snippet : snippets) {
        if (snippet.localOnly)
            stillLocalOnly.insert(snippet.id);
    }
    m_revealed.intersect(stillLocalOnly);
    replaceRows(m_snippets, std::move(snippets), [](const Snippet& snippet) { return snippet.id; });
    Q_EMIT countChanged();
}

void SnippetsModel::setFailure(QString failure)
{
    if (failure == m_failure)
        return;
    m_failure = std::move(failure);
    Q_EMIT failureChanged();
}

} // namespace vocto
