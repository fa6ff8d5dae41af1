#pragma once

#include "VoctoKit/base/Error.h"

#include <optional>

namespace vocto {

/// Why the store refused to touch a path.
class ModelStoreError : public Error {
public:
    using Error::Error;

    static ModelStoreError outsideFolder(const QString& path, const QString& folder);
};

/// Removal that cannot reach past one folder, whatever a stored path, an id or a link says.
namespace ConfinedRemoval {

/// The folder with its links followed, as `resolvedInside` compares against it.
QString resolvedRoot(const QString& root);

/// The path with "." and ".." resolved and the links of its parents followed, when that lies strictly below
/// `root`; none otherwise. The last component is kept as it is, so a link is judged by where it sits.
std::optional<QString> resolvedInside(const QString& root, const QString& path);

/// Removes what lies at `path` with everything below it; a link is removed, never what it points to. Throws
/// `ModelStoreError` for a path outside `root` and `FileError` when removing fails. False when nothing was there.
bool remove(const QString& root, const QString& path);

/// Removes `root` itself with everything in it (a link only as a link), then creates it again empty.
void reset(const QString& root);

} // namespace ConfinedRemoval

} // namespace vocto
