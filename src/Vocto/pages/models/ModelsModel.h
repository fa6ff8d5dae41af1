#pragma once

#include "Vocto/pages/models/ModelRowModel.h"
#include "VoctoKit/base/SerialWorker.h"

#include <QObject>
#include <QQmlListProperty>
#include <QtQmlIntegration>

namespace vocto {

/// The models page: a row for every speech model of the catalog, every cleanup model and every spell dictionary,
/// and how much disk the downloaded models take. The rows are made afresh each time the page is shown, so that each
/// starts with no failure; while it is shown they follow the store.
class ModelsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main window makes the models page's model.")

    /// Empty until the speech catalog has been read.
    Q_PROPERTY(QQmlListProperty<vocto::ModelRowModel> speechRows READ speechRows NOTIFY rowsChanged)
    Q_PROPERTY(QQmlListProperty<vocto::ModelRowModel> cleanupRows READ cleanupRows NOTIFY rowsChanged)
    Q_PROPERTY(QQmlListProperty<vocto::ModelRowModel> dictionaryRows READ dictionaryRows NOTIFY rowsChanged)
    Q_PROPERTY(int speechRowCount READ speechRowCount NOTIFY rowsChanged)
    /// "Storage used: 148 MB"; empty until the folders have been measured.
    Q_PROPERTY(QString storageUsedText READ storageUsedText NOTIFY storageUsedTextChanged)

public:
    explicit ModelsModel(ModelRowModel::Services services);

    QQmlListProperty<ModelRowModel> speechRows() { return {this, &m_speechRows}; }
    QQmlListProperty<ModelRowModel> cleanupRows() { return {this, &m_cleanupRows}; }
    QQmlListProperty<ModelRowModel> dictionaryRows() { return {this, &m_dictionaryRows}; }
    const QList<ModelRowModel*>& speechRowList() const { return m_speechRows; }
    const QList<ModelRowModel*>& cleanupRowList() const { return m_cleanupRows; }
    const QList<ModelRowModel*>& dictionaryRowList() const { return m_dictionaryRows; }
    int speechRowCount() const { return static_cast<int>(m_speechRows.size()); }
    const QString& storageUsedText() const { return m_storageUsedText; }

    /// The page is shown: fresh rows, the speech catalog read again, and what no model owns deleted.
    Q_INVOKABLE void appear();

    /// Megabytes below 1024 of them, else gigabytes.
    static QString storageUsedText(qint64 bytes);

Q_SIGNALS:
    void rowsChanged();
    void storageUsedTextChanged();

private:
    /// What the figure depends on; the store announces every progress report too, which changes nothing on disk.
    struct Holdings {
        QSet<QString> speech;
        QSet<QString> cleanup;
        QSet<QString> dictionaries;
        int storageVersion = -1;
        bool operator==(const Holdings&) const = default;
    };

    void followStore();
    void followSpeechCatalog();
    Task<> measureStorage();
    ModelRowModel* makeRow(ModelRowModel::Entry entry);
    void dropRows();

    ModelRowModel::Services m_services;
    ModelManager& m_models;
    QList<ModelRowModel*> m_speechRows;
    QList<ModelRowModel*> m_cleanupRows;
    QList<ModelRowModel*> m_dictionaryRows;
    Holdings m_measured;
    QString m_storageUsedText;
    Lifetime m_lifetime;
    SerialWorker m_worker;
};

} // namespace vocto
