#pragma once

#include <QString>

#include <optional>

namespace vocto {

struct ModelFolders;

/// The disk side of deleting one speech model. Nothing outside "whisper-models" is touched: a remembered folder
/// elsewhere counts as unknown, an id that is not a plain name finds no folder, and links are removed as links.
namespace SpeechModelRemoval {

/// Removes the model's remembered folder and the folders of its other ids in its repository; when the remembered
/// folder is unknown or gone, every folder below "whisper-models" named by one of its ids. Then the folders that
/// this left empty, up to "whisper-models". Throws when a removal fails.
void removeFolders(const ModelFolders& folders, const QString& id, const std::optional<QString>& rememberedFolder);

/// Removes the empty folders above `path`, stopping below `root`.
void removeEmptyParents(const QString& path, const QString& root);

} // namespace SpeechModelRemoval

} // namespace vocto
