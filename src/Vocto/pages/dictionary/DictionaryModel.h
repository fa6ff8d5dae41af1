#pragma once

#include "Vocto/pages/KeyedListModel.h"
#include "Vocto/pages/dictionary/DictionaryEditorModel.h"

#include <QtQmlIntegration>

namespace vocto {

/// The dictionary page: every entry, newest first, the recognition hints told apart from the replacement rules;
/// deleting, and the editor for a new entry or a listed one. It follows the saved changes of the dictionary row by
/// row, so that the list keeps its place.
class DictionaryModel final : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main window makes the dictionary page's model.")

    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(vocto::DictionaryEditorModel* editor READ editor CONSTANT)
    /// Why the last deletion failed; empty when it did not.
    Q_PROPERTY(QString failure READ failure NOTIFY failureChanged)

public:
    enum Role { textRole = Qt::UserRole + 1, variantsRole, replacementRole, isRuleRole };

    DictionaryModel(DictionaryStore& dictionary, SyncManager* syncManager);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return rowCount(); }
    DictionaryEditorModel* editor() { return &m_editor; }
    const QString& failure() const { return m_failure; }

    /// Removes the entry here, then from the service. False, with `failure` set and nothing pushed, when the store
    /// kept it.
    Q_INVOKABLE bool deleteEntry(int row);
    Q_INVOKABLE void beginNew() { m_editor.beginNew(); }
    Q_INVOKABLE void beginEdit(int row);
    Q_INVOKABLE void clearFailure() { setFailure({}); }

Q_SIGNALS:
    void countChanged();
    void failureChanged();

private:
    void reload();
    void setFailure(QString failure);
    bool isRow(int row) const { return row >= 0 && row < rowCount(); }

    DictionaryStore& m_dictionary;
    SyncManager* m_syncManager;
    DictionaryEditorModel m_editor;
    std::vector<DictionaryEntry> m_entries;
    QString m_failure;
};

} // namespace vocto
