#pragma once

#include <QSet>
#include <QString>

#include <vector>

namespace vocto {

struct ModelFolders;

/// A model file or folder on disk that no record owns.
struct OrphanedFile {
    enum class Kind { speech, cleanup };

    Kind kind = Kind::speech;
    QString name; ///< the folder's name, or the file's with ".gguf"
    QString path;
    qint64 sizeBytes = 0;

    /// "speech-<path>" or "cleanup-<path>"
    QString id() const;
    bool operator==(const OrphanedFile&) const = default;
};

/// What the models take on disk, and what of it nothing owns. The walks never follow a link.
namespace ModelStorage {

/// The bytes of the regular files below the folder; 0 for one that cannot be read.
qint64 directorySize(const QString& folder);
/// Speech and cleanup models; the spell dictionaries are small and not counted.
qint64 totalBytes(const ModelFolders& folders);

/// Speech model folders at any depth below "whisper-models" that no remembered path names, and GGUF files below
/// "cleanup-models" whose name is no catalog id; largest first.
std::vector<OrphanedFile> findOrphans(
    const ModelFolders& folders, const QStringList& speechModelPaths, const QSet<QString>& cleanupCatalogIds);

/// The files of downloads under way, or of downloads that a kill or a crash interrupted, below the three folders.
QStringList findPartialDownloads(const ModelFolders& folders);

} // namespace ModelStorage

} // namespace vocto
