#include "VoctoLocal/models/ModelManager.h"
#include "VoctoLocal/models/ModelManagerError.h"

#include "VoctoKit/base/Log.h"
#include "VoctoKit/data/Preferences.h"
#include "VoctoLocal/models/ModelScan.h"
#include "VoctoLocal/models/SpeechModelCatalog.h"

#include <algorithm>

namespace vocto {

namespace {

const Logger log("model-manager");

constexpr auto activeCleanupModelKey = "activeCleanupModelId";

/// Every id a speech model folder may have been remembered under.
QStringList knownSpeechIds()
{
    QStringList ids;
    for (const auto& id : SpeechModelCatalog::modelIds())
        ids.append(SpeechModelCatalog::idVariants(id));
    ids.removeDuplicates();
    return ids;
}

} // namespace

ModelManager::ModelManager(Preferences& preferences, ModelCatalogs catalogs, const QString& baseDirectory)
    : m_preferences(preferences)
    , m_catalogs(std::move(catalogs))
    , m_folders(ModelFolders::at(baseDirectory))
{
    m_folders.create();
    auto installed = ModelScan::run(m_folders, m_preferences, knownSpeechIds(), spellDictionaryIds());
    m_speechModelPaths = std::move(installed.speechModelPaths);
    m_downloadedCleanupModels = std::move(installed.cleanupModels);
    m_downloadedSpellDictionaries = std::move(installed.spellDictionaries);
}

QSet<QString> ModelManager::downloadedSpeechModels() const
{
    const auto ids = m_speechModelPaths.keys();
    return {ids.begin(), ids.end()};
}

QString ModelManager::cleanupModelURL(const QString& id) const
{
    return m_folders.cleanupModelFile(id);
}

std::optional<std::pair<QString, QString>> ModelManager::spellDictionaryPaths(const QString& id) const
{
    if (!isSpellDictionaryDownloaded(id))
        return std::nullopt;
    return std::pair{m_folders.spellAffixFile(id), m_folders.spellWordFile(id)};
}

void ModelManager::rescanSpellDictionaries()
{
    m_downloadedSpellDictionaries = ModelScan::spellDictionaries(m_folders, spellDictionaryIds());
    Q_EMIT changed();
}

void ModelManager::restoreActiveCleanupModel()
{
    const auto id = m_preferences.value<QString>(activeCleanupModelKey);
    if (!id || !isCleanupModelDownloaded(*id))
        return;
    const auto& catalog = m_catalogs.cleanupModels;
    const auto row = std::ranges::find(catalog, *id, &CleanupModelInfo::id);
    if (row != catalog.end())
        activateCleanupModel(*row);
}

void ModelManager::activateCleanupModel(const CleanupModelInfo& model)
{
    if (!isCleanupModelDownloaded(model.id))
        return;
    m_activeCleanupModel = model;
    m_preferences.set<QString>(activeCleanupModelKey, model.id);
    log.info("Activated cleanup model: {}", model.id);
    Q_EMIT changed();
}

void ModelManager::recordRefusal(const QString& id, const QString& kind, const QString& reason)
{
    log.error("Removed the {} {}, which cannot be used: {}", kind, id, reason);
    m_refusals.insert(
        id, messageOf(ModelManagerError::verificationFailed(reason + " It has been removed; download it again.")));
}

void ModelManager::forgetCleanupModel(const QString& id)
{
    m_downloadedCleanupModels.remove(id);
    if (m_activeCleanupModel && m_activeCleanupModel->id == id) {
        m_activeCleanupModel.reset();
        m_preferences.remove(activeCleanupModelKey);
    }
}

void ModelManager::refreshSpeechCatalog()
{
    m_availableSpeechModels = SpeechModelCatalog::fetchModels();
    log.info("Loaded {} speech models from catalog", static_cast<qint64>(m_availableSpeechModels.size()));
    Q_EMIT changed();
}

void ModelManager::setDownloadProgress(const QString& id, std::optional<double> fraction)
{
    if (fraction)
        m_downloadProgress.insert(id, std::clamp(*fraction, 0.0, 1.0));
    else
        m_downloadProgress.remove(id);
    Q_EMIT changed();
}

bool ModelManager::isSpeechDownloadRunning() const
{
    return SpeechModelCatalog::isAnyDownloading(m_downloadProgress.keys());
}

} // namespace vocto
