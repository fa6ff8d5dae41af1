#include "VoctoKit/base/Log.h"
#include "VoctoLocal/models/ConfinedRemoval.h"
#include "VoctoLocal/models/ModelManager.h"
#include "VoctoLocal/models/ModelStorage.h"

namespace vocto {

namespace {

const Logger log("model-manager");

/// What one reclaim is allowed to do, decided on the main thread from the records of that moment.
struct ReclaimPlan {
    ModelFolders folders;
    QStringList speechModelPaths;
    QSet<QString> cleanupCatalogIds;
    /// Only while nothing downloads: then every such file was left by a download that a kill interrupted.
    bool deletesPartialDownloads = false;
    bool resetsWhisperFolder = false;
};

struct ReclaimResult {
    qint64 freedBytes = 0;
    /// The ids of the cleanup model files that went, so that their records go too.
    QStringList removedCleanupModels;
};

void deletePartialDownloads(const ModelFolders& folders)
{
    for (const auto& path : ModelStorage::findPartialDownloads(folders)) {
        try {
            ConfinedRemoval::remove(folders.base, path);
        } catch (const std::exception& error) {
            log.error("Failed to delete an interrupted download: {}", error);
        }
    }
}

/// On the disk thread: the walks and removals of large folders never reach the main thread.
ReclaimResult reclaim(const ReclaimPlan& plan)
{
    const auto& folders = plan.folders;
    ReclaimResult result;
    const auto before = ModelStorage::totalBytes(folders);
    for (const auto& orphan : ModelStorage::findOrphans(folders, plan.speechModelPaths, plan.cleanupCatalogIds)) {
        const auto& root = orphan.kind == OrphanedFile::Kind::speech ? folders.whisper : folders.cleanup;
        try {
            ConfinedRemoval::remove(root, orphan.path);
        } catch (const std::exception& error) {
            log.error("Failed to delete orphaned {}: {}", orphan.name, messageOf(error));
            continue;
        }
        if (orphan.kind == OrphanedFile::Kind::cleanup)
            result.removedCleanupModels.append(orphan.name.chopped(5));
    }
    if (plan.deletesPartialDownloads)
        deletePartialDownloads(folders);
    if (plan.resetsWhisperFolder) {
        try {
            ConfinedRemoval::reset(folders.whisper);
        } catch (const std::exception& error) {
            log.warning("{}", messageOf(error));
        }
    }
    result.freedBytes = before - ModelStorage::totalBytes(folders);
    return result;
}

} // namespace

qint64 ModelManager::totalStorageBytes() const
{
    return ModelStorage::totalBytes(m_folders);
}

Task<qint64> ModelManager::reclaimResidualStorage()
{
    if (isSpeechDownloadRunning())
        co_return 0;
    ReclaimPlan plan{
        m_folders, m_speechModelPaths.values(), {}, m_downloadProgress.isEmpty(), m_speechModelPaths.isEmpty()};
    for (const auto& model : m_catalogs.cleanupModels)
        plan.cleanupCatalogIds.insert(model.id);
    // A download that starts meanwhile makes its folder on the same thread, after this has finished.
    const auto result = co_await m_lifetime.guard(m_disk.run([plan = std::move(plan)] { return reclaim(plan); }));
    for (const auto& id : result.removedCleanupModels)
        forgetCleanupModel(id);
    if (result.freedBytes < 1) {
        if (!result.removedCleanupModels.isEmpty())
            Q_EMIT changed();
        co_return 0;
    }
    ++m_storageVersion;
    Q_EMIT changed();
    co_return result.freedBytes;
}

} // namespace vocto
