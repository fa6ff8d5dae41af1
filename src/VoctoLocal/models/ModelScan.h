#pragma once

#include <QMap>
#include <QSet>
#include <QStringList>

#include <optional>

namespace vocto {

class Preferences;
struct ModelFolders;

/// What a download is called beside its destination until it has passed its checks; no scan takes it for a model.
inline constexpr auto partialDownloadSuffix = ".download";

/// The preference that remembers where a speech model was downloaded to.
QString speechModelPathKey(const QString& id);

/// The speech model file in a model's folder: the file directly inside it that begins like a model, and is no
/// download under way. None for a folder without one, such as one whose download never finished.
std::optional<QString> speechModelFile(const QString& folder);

/// What is on disk, as the store finds it at start.
struct InstalledModels {
    QMap<QString, QString> speechModelPaths; ///< id to the model's folder
    QSet<QString> cleanupModels;
    QSet<QString> spellDictionaries;
};

namespace ModelScan {

/// Speech models are those of `speechIds` whose remembered folder lies below "whisper-models" and holds a model
/// file; the memory of a folder that is gone is dropped, and one that points elsewhere is ignored. Any GGUF file
/// in "cleanup-models" is a cleanup model under its name; a spell dictionary needs both of its files.
InstalledModels run(
    const ModelFolders& folders, Preferences& preferences, const QStringList& speechIds, const QStringList& spellIds);

QSet<QString> cleanupModels(const ModelFolders& folders);
QSet<QString> spellDictionaries(const ModelFolders& folders, const QStringList& spellIds);

} // namespace ModelScan

} // namespace vocto
