#include "VoctoLocal/models/ModelStorage.h"

#include "VoctoLocal/models/ConfinedRemoval.h"
#include "VoctoLocal/models/ModelFolders.h"
#include "VoctoLocal/models/ModelScan.h"

#include <algorithm>
#include <filesystem>

namespace vocto {

namespace fs = std::filesystem;

QString OrphanedFile::id() const
{
    return (kind == Kind::speech ? QStringLiteral("speech-") : QStringLiteral("cleanup-")) + path;
}

namespace ModelStorage {

namespace {

using Entries = fs::recursive_directory_iterator;

Entries walk(const QString& folder)
{
    std::error_code failure;
    Entries entries(folder.toStdString(), fs::directory_options::skip_permission_denied, failure);
    return failure ? Entries() : entries;
}

bool isFolder(const fs::directory_entry& entry)
{
    std::error_code failure;
    return entry.is_directory(failure) && !entry.is_symlink(failure);
}

qint64 fileSize(const fs::directory_entry& entry)
{
    std::error_code failure;
    if (entry.is_symlink(failure) || !entry.is_regular_file(failure))
        return 0;
    const auto size = entry.file_size(failure);
    return failure ? 0 : static_cast<qint64>(size);
}

void findSpeechOrphans(const QString& whisper, const QSet<QString>& known, std::vector<OrphanedFile>& orphans)
{
    std::error_code failure;
    for (auto entry = walk(whisper); entry != Entries(); entry.increment(failure)) {
        if (failure)
            break;
        if (!isFolder(*entry))
            continue;
        const auto path = QString::fromStdString(entry->path().string());
        if (!speechModelFile(path))
            continue;
        entry.disable_recursion_pending();
        if (!known.contains(ConfinedRemoval::resolvedInside(whisper, path).value_or(path)))
            orphans.push_back({OrphanedFile::Kind::speech, QString::fromStdString(entry->path().filename().string()),
                path, directorySize(path)});
    }
}

void findCleanupOrphans(const QString& cleanup, const QSet<QString>& catalogIds, std::vector<OrphanedFile>& orphans)
{
    std::error_code failure;
    for (auto entry = walk(cleanup); entry != Entries(); entry.increment(failure)) {
        if (failure)
            break;
        const auto name = QString::fromStdString(entry->path().filename().string());
        if (isFolder(*entry) || !name.endsWith(".gguf") || catalogIds.contains(name.chopped(5)))
            continue;
        orphans.push_back(
            {OrphanedFile::Kind::cleanup, name, QString::fromStdString(entry->path().string()), fileSize(*entry)});
    }
}

} // namespace

qint64 directorySize(const QString& folder)
{
    qint64 total = 0;
    std::error_code failure;
    for (auto entry = walk(folder); entry != Entries(); entry.increment(failure)) {
        if (failure)
            break;
        total += fileSize(*entry);
    }
    return total;
}

qint64 totalBytes(const ModelFolders& folders)
{
    return directorySize(folders.whisper) + directorySize(folders.cleanup);
}

std::vector<OrphanedFile> findOrphans(
    const ModelFolders& folders, const QStringList& speechModelPaths, const QSet<QString>& cleanupCatalogIds)
{
    QSet<QString> known;
    for (const auto& path : speechModelPaths)
        known.insert(ConfinedRemoval::resolvedInside(folders.whisper, path).value_or(path));
    std::vector<OrphanedFile> orphans;
    findSpeechOrphans(folders.whisper, known, orphans);
    findCleanupOrphans(folders.cleanup, cleanupCatalogIds, orphans);
    std::ranges::stable_sort(orphans, std::ranges::greater(), &OrphanedFile::sizeBytes);
    return orphans;
}

QStringList findPartialDownloads(const ModelFolders& folders)
{
    QStringList found;
    for (const auto& folder : {folders.whisper, folders.cleanup, folders.spellDictionaries}) {
        std::error_code failure;
        for (auto entry = walk(folder); entry != Entries(); entry.increment(failure)) {
            if (failure)
                break;
            const auto path = QString::fromStdString(entry->path().string());
            if (!isFolder(*entry) && path.endsWith(partialDownloadSuffix))
                found.append(path);
        }
    }
    return found;
}

} // namespace ModelStorage

} // namespace vocto
