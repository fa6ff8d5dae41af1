#include "VoctoKit/base/Log.h"
#include "VoctoLocal/models/ConfinedRemoval.h"
#include "VoctoLocal/models/ModelManager.h"
#include "VoctoLocal/models/ModelVerification.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace vocto {

namespace {

const Logger log("model-manager");

} // namespace

Task<void> ModelManager::downloadCleanupModel(CleanupModelInfo model)
{
    if (isCleanupModelDownloaded(model.id))
        co_return;
    beginDownload(model.id);
    log.info("Starting cleanup model download: {} from {}", model.id, model.downloadURL.toString());
    const auto destination = cleanupModelURL(model.id);
    try {
        co_await downloadWithProgress(
            model.downloadURL, model.id, destination, model.sizeBytes,
            [name = model.downloadURL.fileName(), expected = model.sizeBytes](
                const QString& path) { ModelVerification::verifyGGUFFile(path, name, expected); },
            Reports::fractions);
    } catch (const std::exception& error) {
        log.error("Cleanup model download failed for {}: {}", model.id, error);
        endDownload(model.id);
        // Nothing of that name stays, not even a file that was there before and that no record owned.
        QFile::remove(destination);
        throw;
    }
    endDownload(model.id);
    m_downloadedCleanupModels.insert(model.id);
    log.info("Downloaded and verified cleanup model: {}", model.id);
    Q_EMIT changed();
}

void ModelManager::refuseCleanupModel(const QString& id, const QString& reason)
{
    if (!isCleanupModelDownloaded(id))
        return;
    try {
        deleteCleanupModel(id);
    } catch (const std::exception& error) {
        // Still on disk, it stays refused: it is no longer taken for a downloaded model.
        log.error("The refused cleanup model {} could not be removed: {}", id, error);
        forgetCleanupModel(id);
    }
    recordRefusal(id, "cleanup model", reason);
    Q_EMIT changed();
}

void ModelManager::deleteCleanupModel(const QString& id)
{
    const auto file = cleanupModelURL(id);
    if (!ConfinedRemoval::remove(m_folders.cleanup, file)) {
        // An older layout may have kept the file in a subfolder.
        const auto name = QFileInfo(file).fileName();
        QDirIterator entries(m_folders.cleanup, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const auto path = entries.next();
            if (entries.fileName() != name)
                continue;
            try {
                ConfinedRemoval::remove(m_folders.cleanup, path);
            } catch (const std::exception& error) {
                log.warning("{}", error);
            }
        }
    }
    forgetCleanupModel(id);
    Q_EMIT changed();
    if (onCleanupModelDeleted)
        post([callback = onCleanupModelDeleted] { detach(callback()); });
}

} // namespace vocto
