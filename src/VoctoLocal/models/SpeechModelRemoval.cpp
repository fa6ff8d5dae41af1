#include "VoctoLocal/models/SpeechModelRemoval.h"

#include "VoctoKit/base/Log.h"
#include "VoctoLocal/models/ConfinedRemoval.h"
#include "VoctoLocal/models/ModelFolders.h"
#include "VoctoLocal/models/SpeechModelCatalog.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>

namespace vocto {

namespace fs = std::filesystem;

namespace {

const Logger log("model-manager");

bool isPlainName(const QString& id)
{
    return !id.isEmpty() && id != "." && id != ".." && !id.contains('/') && !id.contains(QChar(0));
}

QStringList plainVariants(const QString& id)
{
    QStringList variants;
    for (const auto& variant : SpeechModelCatalog::idVariants(id)) {
        if (isPlainName(variant))
            variants.append(variant);
    }
    return variants;
}

bool existsAt(const QString& path)
{
    std::error_code failure;
    return fs::exists(fs::symlink_status(path.toStdString(), failure));
}

/// Collected before any is removed, so that the walk never steps into a folder it has just removed.
QStringList foldersNamed(const QString& root, const QStringList& names)
{
    QStringList found;
    std::error_code failure;
    fs::recursive_directory_iterator entry(root.toStdString(), fs::directory_options::skip_permission_denied, failure);
    for (; !failure && entry != fs::recursive_directory_iterator(); entry.increment(failure)) {
        if (!entry->is_directory(failure) || entry->is_symlink(failure))
            continue;
        if (names.contains(QString::fromStdString(entry->path().filename().string()))) {
            found.append(QString::fromStdString(entry->path().string()));
            entry.disable_recursion_pending();
        }
    }
    return found;
}

} // namespace

namespace SpeechModelRemoval {

void removeFolders(const ModelFolders& folders, const QString& id, const std::optional<QString>& rememberedFolder)
{
    std::optional<QString> remembered;
    if (rememberedFolder) {
        remembered = ConfinedRemoval::resolvedInside(folders.whisper, *rememberedFolder);
        if (!remembered)
            log.warning("Not removing {}: it is outside the speech model folder", Private{*rememberedFolder});
    }
    const auto variants = plainVariants(id);
    if (const auto download = SpeechModelCatalog::download(id)) {
        for (const auto& variant : variants) {
            const auto candidate = ConfinedRemoval::resolvedInside(
                folders.whisper, folders.speechModelFolder(download->repository, variant));
            if (candidate && candidate != remembered)
                ConfinedRemoval::remove(folders.whisper, *candidate);
        }
    }
    if (remembered && existsAt(*remembered))
        ConfinedRemoval::remove(folders.whisper, *remembered);
    else {
        for (const auto& folder : foldersNamed(folders.whisper, variants))
            ConfinedRemoval::remove(folders.whisper, folder);
    }
    if (remembered)
        removeEmptyParents(*remembered, ConfinedRemoval::resolvedRoot(folders.whisper));
}

void removeEmptyParents(const QString& path, const QString& root)
{
    QString folder = QFileInfo(path).path();
    while (folder.startsWith(root + '/')) {
        QDir directory(folder);
        if (!directory.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            return;
        if (!directory.rmdir(folder))
            return;
        folder = QFileInfo(folder).path();
    }
}

} // namespace SpeechModelRemoval

} // namespace vocto
