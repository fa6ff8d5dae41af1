#pragma once

#include "Vocto/pages/KeyedListModel.h"
#include "Vocto/pages/snippets/SnippetEditorModel.h"
#include "VoctoDesktop/Clipboard.h"

#include <QSet>
#include <QtQmlIntegration>

namespace vocto {

/// The snippets page: every snippet, newest first, with the content of a local-only one masked until its row is
/// clicked; copying, deleting, and the editor for a new snippet or a listed one.
class SnippetsModel final : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main window makes the snippets page's model.")

    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(vocto::SnippetEditorModel* editor READ editor CONSTANT)
    /// Why the last deletion failed; empty when it did not.
    Q_PROPERTY(QString failure READ failure NOTIFY failureChanged)

public:
    enum Role { nameRole = Qt::UserRole + 1, displayContentRole, localOnlyRole, maskedRole };

    /// The most bullets that a masked content shows.
    static constexpr qsizetype maskLength = 32;

    struct Services {
        SnippetStore& snippets;
        SyncManager* syncManager;
        Clipboard& clipboard;
    };

    explicit SnippetsModel(Services services);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return rowCount(); }
    SnippetEditorModel* editor() { return &m_editor; }
    const QString& failure() const { return m_failure; }
    /// The second line of a row: the content, or bullets for each of its characters while it is masked.
    QString displayContent(const Snippet& snippet) const;
    bool isMasked(const Snippet& snippet) const { return snippet.localOnly && !m_revealed.contains(snippet.id); }

    /// Shows or masks the content of a local-only row; a shared row is always shown.
    Q_INVOKABLE void toggleReveal(int row);
    /// Puts the real content on the clipboard, masked or not.
    Q_INVOKABLE void copy(int row) const;
    /// Removes the snippet here, then from the service. False, with `failure` set and nothing pushed, when the
    /// store kept it.
    Q_INVOKABLE bool deleteSnippet(int row);
    Q_INVOKABLE void beginNew() { m_editor.beginNew(); }
    Q_INVOKABLE void beginEdit(int row);
    /// The page is left: every local-only content is masked the next time.
    Q_INVOKABLE void maskAll();
    Q_INVOKABLE void clearFailure() { setFailure({}); }

Q_SIGNALS:
    void countChanged();
    void failureChanged();

private:
    void reload();
    void setFailure(QString failure);
    bool isRow(int row) const { return row >= 0 && row < rowCount(); }

    Services m_services;
    SnippetEditorModel m_editor;
    std::vector<Snippet> m_snippets;
    QSet<QUuid> m_revealed;
    QString m_failure;
};

} // namespace vocto
