#include "VoctoLocal/models/ModelScan.h"

#include "VoctoKit/data/Preferences.h"
#include "VoctoLocal/models/ConfinedRemoval.h"
#include "VoctoLocal/models/ModelFolders.h"
#include "VoctoLocal/speech/SpeechModelFile.h"

#include <QDir>
#include <QFileInfo>

namespace vocto {

QString speechModelPathKey(const QString& id)
{
    return "speechModelPath_" + id;
}

std::optional<QString> speechModelFile(const QString& folder)
{
    const QDir directory(folder);
    for (const auto& entry : directory.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (!entry.isSymLink() && !entry.fileName().endsWith(partialDownloadSuffix)
            && SpeechModelFile::hasModelMagic(entry.filePath()))
            return entry.filePath();
    }
    return std::nullopt;
}

namespace ModelScan {

namespace {

std::optional<QString> speechModelFolder(const ModelFolders& folders, Preferences& preferences, const QString& id)
{
    const auto key = speechModelPathKey(id);
    const auto stored = preferences.value<QString>(key);
    if (!stored)
        return std::nullopt;
    const auto inside = ConfinedRemoval::resolvedInside(folders.whisper, *stored);
    if (!inside)
        return std::nullopt;
    if (!QFileInfo(*inside).exists() && !QFileInfo(*inside).isSymLink()) {
        preferences.remove(key);
        return std::nullopt;
    }
    if (!QFileInfo(*inside).isDir() || QFileInfo(*inside).isSymLink() || !speechModelFile(*inside))
        return std::nullopt;
    return stored;
}

} // namespace

InstalledModels run(
    const ModelFolders& folders, Preferences& preferences, const QStringList& speechIds, const QStringList& spellIds)
{
    InstalledModels installed;
    for (const auto& id : speechIds) {
        if (auto folder = speechModelFolder(folders, preferences, id))
            installed.speechModelPaths.insert(id, *folder);
    }
    installed.cleanupModels = cleanupModels(folders);
    installed.spellDictionaries = spellDictionaries(folders, spellIds);
    return installed;
}

QSet<QString> cleanupModels(const ModelFolders& folders)
{
    QSet<QString> ids;
    for (const auto& name : QDir(folders.cleanup).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (name.endsWith(".gguf"))
            ids.insert(name.chopped(5));
    }
    return ids;
}

QSet<QString> spellDictionaries(const ModelFolders& folders, const QStringList& spellIds)
{
    QSet<QString> ids;
    for (const auto& id : spellIds) {
        if (QFileInfo::exists(folders.spellAffixFile(id)) && QFileInfo::exists(folders.spellWordFile(id)))
            ids.insert(id);
    }
    return ids;
}

} // namespace ModelScan

} // namespace vocto
