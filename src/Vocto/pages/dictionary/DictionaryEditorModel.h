#pragma once

#include "VoctoKit/account/SyncManager.h"
#include "VoctoKit/data/DictionaryStore.h"

#include <QObject>
#include <QtQmlIntegration>

namespace vocto {

/// The sheet in which a dictionary entry is made or changed. A new entry is written here first and then told to the
/// service; a changed one is told to the service first, and written here only once the service took it, so that the
/// service's refusal (a text that it already has) keeps the sheet open with what was typed.
class DictionaryEditorModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dictionary page makes its editor.")

    Q_PROPERTY(bool isNew READ isNew NOTIFY entryChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool isRule READ isRule NOTIFY kindChanged)
    Q_PROPERTY(QString replacement READ replacement WRITE setReplacement NOTIFY replacementChanged)
    /// The ways a rule's text may be heard, as the dictation will look for them.
    Q_PROPERTY(QStringList variants READ variants NOTIFY textChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)
    /// A change waits for the service.
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged)
    Q_PROPERTY(QString failure READ failure NOTIFY failureChanged)

public:
    /// A hint only helps recognition spell a word; a rule puts its replacement in the place of what was heard.
    enum class Kind { hint, rule };

    DictionaryEditorModel(DictionaryStore& store, SyncManager* syncManager);

    void beginNew();
    void beginEdit(const DictionaryEntry& entry);

    bool isNew() const { return !m_entry.has_value(); }
    const QString& text() const { return m_text; }
    Kind kind() const { return m_kind; }
    bool isRule() const { return m_kind == Kind::rule; }
    const QString& replacement() const { return m_replacement; }
    QStringList variants() const;
    bool canSave() const;
    bool isSaving() const { return m_isSaving; }
    const QString& failure() const { return m_failure; }

    void setText(const QString& text);
    void setKind(Kind kind);
    Q_INVOKABLE void chooseHint() { setKind(Kind::hint); }
    Q_INVOKABLE void chooseRule() { setKind(Kind::rule); }
    void setReplacement(const QString& replacement);

    /// Keeps the entry; `saved` follows when it is kept, else `failure` says why and nothing of it was pushed.
    Q_INVOKABLE void save();

Q_SIGNALS:
    void entryChanged();
    void textChanged();
    void kindChanged();
    void replacementChanged();
    void canSaveChanged();
    void isSavingChanged();
    void failureChanged();
    void saved();

private:
    /// The entry as the sheet would keep it: the text without the spaces around it, the replacement as typed.
    DictionaryEntry edited() const;
    void add(const DictionaryEntry& entry);
    Task<> change(DictionaryEntry entry);
    void load(std::optional<DictionaryEntry> entry);
    void updateCanSave(bool could);
    void setSaving(bool saving);
    void setFailure(QString failure);

    DictionaryStore& m_store;
    SyncManager* m_syncManager;
    std::optional<DictionaryEntry> m_entry;
    QString m_text;
    Kind m_kind = Kind::hint;
    QString m_replacement;
    bool m_isSaving = false;
    QString m_failure;
    Lifetime m_lifetime;
};

} // namespace vocto
