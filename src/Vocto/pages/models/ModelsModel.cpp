#include "Vocto/pages/models/ModelsModel.h"

#include "VoctoKit/base/Log.h"
#include "VoctoLocal/models/ModelStorage.h"

#include <algorithm>

namespace vocto {

namespace {

const Logger logger("pages");

Task<> reclaimResidualStorage(ModelManager* models)
{
    if (const auto freed = co_await models->reclaimResidualStorage(); freed > 0)
        logger.info("Reclaimed {} MB of residual model storage", QString::asprintf("%.0f", freed / 1048576.0));
}

} // namespace

ModelsModel::ModelsModel(ModelRowModel::Services services)
    : m_services(services)
    , m_models(services.models)
{
    connect(&m_models, &ModelManager::changed, this, &ModelsModel::followStore);
}

QString ModelsModel::storageUsedText(qint64 bytes)
{
    return tr("Storage used: %1").arg(modelSizeText(bytes));
}

void ModelsModel::appear()
{
    dropRows();
    for (const auto& model : m_models.catalogs().cleanupModels)
        m_cleanupRows.append(makeRow(model));
    for (const auto& dictionary : m_models.availableSpellDictionaries())
        m_dictionaryRows.append(makeRow(dictionary));
    followSpeechCatalog();
    Q_EMIT rowsChanged();
    m_measured = {};
    m_models.refreshSpeechCatalog();
    detach(m_lifetime.guard(reclaimResidualStorage(&m_models)));
    followStore();
}

void ModelsModel::followStore()
{
    followSpeechCatalog();
    Holdings holdings{m_models.downloadedSpeechModels(), m_models.downloadedCleanupModels(),
        m_models.downloadedSpellDictionaries(), m_models.storageVersion()};
    if (holdings == m_measured)
        return;
    m_measured = std::move(holdings);
    detach(m_lifetime.guard(measureStorage()));
}

void ModelsModel::followSpeechCatalog()
{
    const auto& catalog = m_models.availableSpeechModels();
    if (std::ranges::equal(catalog, m_speechRows, {}, &SpeechModelInfo::id, &ModelRowModel::id))
        return;
    // A row keeps its state while its model stays in the catalog.
    QList<ModelRowModel*> rows;
    for (const auto& model : catalog) {
        const auto kept = std::ranges::find(m_speechRows, model.id, &ModelRowModel::id);
        if (kept == m_speechRows.end()) {
            rows.append(makeRow(model));
            continue;
        }
        rows.append(*kept);
        m_speechRows.erase(kept);
    }
    for (auto* gone : std::as_const(m_speechRows))
        gone->deleteLater();
    m_speechRows = std::move(rows);
    Q_EMIT rowsChanged();
}

Task<> ModelsModel::measureStorage()
{
    // The walk of the model folders stays off the main thread.
    const auto bytes = co_await m_lifetime.guard(
        m_worker.run([folders = m_models.folders()] { return ModelStorage::totalBytes(folders); }));
    auto text = storageUsedText(bytes);
    if (text == m_storageUsedText)
        co_return;
    m_storageUsedText = std::move(text);
    Q_EMIT storageUsedTextChanged();
}

ModelRowModel* ModelsModel::makeRow(ModelRowModel::Entry entry)
{
    return new ModelRowModel(std::move(entry), m_services, this);
}

void ModelsModel::dropRows()
{
    // The page may still hold them for this turn of the event loop.
    for (auto* rows : {&m_speechRows, &m_cleanupRows, &m_dictionaryRows}) {
        for (auto* row : std::as_const(*rows))
            row->deleteLater();
        rows->clear();
    }
}

} // namespace vocto
