#include "VoctoKit/base/Log.h"
#include "VoctoKit/data/Preferences.h"
#include "VoctoLocal/models/ConfinedRemoval.h"
#include "VoctoLocal/models/ModelManager.h"
#include "VoctoLocal/models/ModelStorage.h"

namespace vocto {

namespace {

const Logger log("model-manager");

} // namespace

qint64 ModelManager::totalStorageBytes() const
{
    return ModelStorage::totalBytes(m_folders);
}

qint64 ModelManager::reclaimResidualStorage()
{
    if (isSpeechDownloadRunning())
        return 0;
    const auto before = totalStorageBytes();
    deleteOrphanedFiles();
    if (m_downloadProgress.isEmpty())
        deletePartialDownloads();
    if (m_speechModelPaths.isEmpty()) {
        try {
            resetWhisperDirectory();
        } catch (const std::exception& error) {
            log.warning("{}", messageOf(error));
        }
    }
    const auto freed = before - totalStorageBytes();
    if (freed < 1)
        return 0;
    ++m_storageVersion;
    Q_EMIT changed();
    return freed;
}

void ModelManager::deletePartialDownloads()
{
    for (const auto& path : ModelStorage::findPartialDownloads(m_folders)) {
        try {
            ConfinedRemoval::remove(m_folders.base, path);
        } catch (const std::exception& error) {
            log.error("Failed to delete an interrupted download: {}", error);
        }
    }
}

void ModelManager::deleteOrphanedFiles()
{
    QSet<QString> catalogIds;
    for (const auto& model : m_catalogs.cleanupModels)
        catalogIds.insert(model.id);
    for (const auto& orphan : ModelStorage::findOrphans(m_folders, m_speechModelPaths.values(), catalogIds)) {
        const auto& root = orphan.kind == OrphanedFile::Kind::speech ? m_folders.whisper : m_folders.cleanup;
        try {
            ConfinedRemoval::remove(root, orphan.path);
        } catch (const std::exception& error) {
            log.error("Failed to delete orphaned {}: {}", orphan.name, messageOf(error));
            continue;
        }
        if (orphan.kind == OrphanedFile::Kind::cleanup)
            forgetCleanupModel(orphan.name.chopped(5));
    }
}

} // namespace vocto
