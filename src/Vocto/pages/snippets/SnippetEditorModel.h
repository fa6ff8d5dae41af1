#pragma once

#include "VoctoKit/account/SyncManager.h"
#include "VoctoKit/data/SnippetStore.h"

#include <QObject>
#include <QtQmlIntegration>

namespace vocto {

/// The sheet in which a snippet is made or changed. A change is written first and told to the service only once it
/// is kept; when the write fails, the sheet stays open with what was typed and says why.
class SnippetEditorModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The snippets page makes its editor.")

    Q_PROPERTY(bool isNew READ isNew NOTIFY snippetChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(bool localOnly READ localOnly WRITE setLocalOnly NOTIFY localOnlyChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)
    Q_PROPERTY(QString failure READ failure NOTIFY failureChanged)

public:
    SnippetEditorModel(SnippetStore& store, SyncManager* syncManager);

    /// Starts on a new snippet, with every field empty.
    void beginNew();
    /// Starts on `snippet`, with its fields.
    void beginEdit(const Snippet& snippet);

    bool isNew() const { return !m_snippet.has_value(); }
    const QString& name() const { return m_name; }
    const QString& content() const { return m_content; }
    bool localOnly() const { return m_localOnly; }
    /// Texts count as typed: spaces or line breaks alone fill a field.
    bool canSave() const { return !m_name.isEmpty() && !m_content.isEmpty(); }
    const QString& failure() const { return m_failure; }

    void setName(const QString& name);
    void setContent(const QString& content);
    void setLocalOnly(bool localOnly);

    /// Writes the snippet and starts its push. False, with `failure` set and nothing pushed, when it was not kept.
    Q_INVOKABLE bool save();

Q_SIGNALS:
    void snippetChanged();
    void nameChanged();
    void contentChanged();
    void localOnlyChanged();
    void canSaveChanged();
    void failureChanged();

private:
    void load(std::optional<Snippet> snippet);
    void write(const Snippet& snippet);
    void push(const Snippet& snippet) const;
    void setFailure(QString failure);

    SnippetStore& m_store;
    SyncManager* m_syncManager;
    std::optional<Snippet> m_snippet;
    QString m_name;
    QString m_content;
    bool m_localOnly = false;
    QString m_failure;
};

/// Whether a snippet may leave the machine, in the sync manager's terms.
inline Sharing sharingOf(bool localOnly)
{
    return localOnly ? Sharing::localOnly : Sharing::synced;
}

} // namespace vocto
