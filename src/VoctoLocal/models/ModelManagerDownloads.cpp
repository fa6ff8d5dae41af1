#include "VoctoKit/base/Files.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/data/Preferences.h"
#include "VoctoLocal/models/ModelManager.h"
#include "VoctoLocal/models/ModelManagerError.h"
#include "VoctoLocal/models/ModelScan.h"
#include "VoctoLocal/models/ModelVerification.h"
#include "VoctoLocal/models/SpeechModelCatalog.h"
#include "VoctoLocal/models/SpeechModelRemoval.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace vocto {

namespace {

const Logger log("model-manager");

/// What a download may grow to: a quarter and 16 MiB over the catalogue's size, which a hub may have rounded, and
/// without a size more than any model that the catalogues offer.
qint64 downloadAllowance(std::optional<qint64> catalogueSize)
{
    constexpr qint64 slack = 16 * 1024 * 1024;
    constexpr qint64 withoutSize = 16LL * 1024 * 1024 * 1024;
    return catalogueSize && *catalogueSize > 0 ? *catalogueSize + *catalogueSize / 4 + slack : withoutSize;
}

} // namespace

void ModelManager::beginDownload(const QString& id)
{
    if (m_downloadProgress.contains(id))
        throw DownloadError(DownloadError::Reason::alreadyRunning, QString("%1 is already downloading").arg(id));
    m_cancelledDownloads.remove(id);
    m_refusals.remove(id);
    setDownloadProgress(id, 0.0);
}

void ModelManager::endDownload(const QString& id)
{
    m_cancelledDownloads.remove(id);
    setDownloadProgress(id, std::nullopt);
}

void ModelManager::cancelDownload(const QString& id)
{
    if (!m_downloadProgress.contains(id))
        return;
    m_cancelledDownloads.insert(id);
    m_downloader.cancel(id);
}

Task<void> ModelManager::downloadWithProgress(QUrl from, QString progressKey, QString destination,
    std::optional<qint64> catalogueSize, FileCheck check, Reports reports)
{
    FileDownloader::Progress progress;
    if (reports == Reports::fractions)
        progress = [manager = QPointer(this), progressKey](double fraction) {
            // A report still on its way when the download ended must not bring its entry back.
            if (manager && manager->m_downloadProgress.contains(progressKey))
                manager->setDownloadProgress(progressKey, fraction);
        };
    const QString partial = destination + partialDownloadSuffix;
    // The folder may have gone since the store made it. Made on the disk thread, after any reclaim that runs there,
    // so that a reclaim decided before this download began cannot take the download's files.
    co_await m_lifetime.guard(m_disk.run([folder = QFileInfo(destination).path()] { files::createDirectory(folder); }));
    co_await m_lifetime.guard(
        m_downloader.download(progressKey, from, partial, downloadAllowance(catalogueSize), std::move(progress)));
    if (m_cancelledDownloads.contains(progressKey)) {
        QFile::remove(partial);
        throw DownloadError(
            DownloadError::Reason::cancelled, QString("The download of %1 was cancelled").arg(from.fileName()));
    }
    // A whole model is read to check it: the disk's work, not the main thread's.
    co_await m_lifetime.guard(m_disk.run([partial, destination, check = std::move(check)] {
        try {
            check(partial);
            files::move(partial, destination);
        } catch (...) {
            QFile::remove(partial);
            throw;
        }
    }));
}

Task<void> ModelManager::downloadSpeechModel(SpeechModelInfo model)
{
    if (isSpeechModelDownloaded(model.id))
        co_return;
    const auto source = SpeechModelCatalog::download(model.id);
    if (!source)
        throw ModelManagerError::verificationFailed(model.id + " is not a speech model that can be downloaded");
    beginDownload(model.id);
    const auto folder = m_folders.speechModelFolder(source->repository, model.id);
    const auto file = folder + '/' + source->fileName;
    try {
        co_await downloadWithProgress(
            source->url(m_catalogs.modelHub), model.id, file, SpeechModelCatalog::estimatedSize(model.id),
            [name = source->fileName](const QString& path) { ModelVerification::verifySpeechModelFile(path, name); },
            Reports::fractions);
        ModelVerification::verifySpeechModelFolder(folder);
    } catch (const std::exception&) {
        endDownload(model.id);
        SpeechModelRemoval::removeEmptyParents(file, m_folders.whisper);
        throw;
    }
    endDownload(model.id);
    m_speechModelPaths.insert(model.id, folder);
    m_preferences.set<QString>(speechModelPathKey(model.id), folder);
    log.info("Downloaded and verified speech model: {} to {}", model.id, folder);
    Q_EMIT changed();
}

} // namespace vocto
