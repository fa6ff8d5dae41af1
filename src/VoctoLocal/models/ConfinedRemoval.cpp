#include "VoctoLocal/models/ConfinedRemoval.h"

#include "VoctoKit/base/Files.h"
#include "VoctoKit/base/Log.h"

#include <algorithm>
#include <filesystem>

namespace vocto {

namespace fs = std::filesystem;

ModelStoreError ModelStoreError::outsideFolder(const QString& path, const QString& folder)
{
    return ModelStoreError(QString("%1 is not inside %2, so it was left alone").arg(path, folder));
}

namespace {

fs::path pathOf(const QString& path)
{
    return fs::path(path.toStdString());
}

QString textOf(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

bool isStrictlyBelow(const fs::path& path, const fs::path& root)
{
    const auto [rootEnd, pathEnd] = std::ranges::mismatch(root, path);
    return rootEnd == root.end() && pathEnd != path.end();
}

} // namespace

namespace ConfinedRemoval {

QString resolvedRoot(const QString& root)
{
    std::error_code failure;
    const fs::path real = fs::weakly_canonical(fs::absolute(pathOf(root)), failure);
    return failure ? root : textOf(real);
}

std::optional<QString> resolvedInside(const QString& root, const QString& path)
{
    if (path.isEmpty() || root.isEmpty())
        return std::nullopt;
    std::error_code failure;
    const fs::path realRoot = fs::weakly_canonical(fs::absolute(pathOf(root)), failure);
    if (failure)
        return std::nullopt;
    fs::path normal = fs::absolute(pathOf(path)).lexically_normal();
    if (!normal.has_filename())
        normal = normal.parent_path();
    const auto name = normal.filename();
    if (name.empty() || name == "." || name == "..")
        return std::nullopt;
    const fs::path realParent = fs::weakly_canonical(normal.parent_path(), failure);
    if (failure)
        return std::nullopt;
    const fs::path resolved = realParent / name;
    if (!isStrictlyBelow(resolved, realRoot))
        return std::nullopt;
    return textOf(resolved);
}

bool remove(const QString& root, const QString& path)
{
    const auto inside = resolvedInside(root, path);
    if (!inside)
        throw ModelStoreError::outsideFolder(path, root);
    std::error_code failure;
    if (!fs::exists(fs::symlink_status(pathOf(*inside), failure)))
        return false;
    fs::remove_all(pathOf(*inside), failure);
    if (failure)
        throw FileError("remove", *inside, QString::fromStdString(failure.message()));
    return true;
}

void reset(const QString& root)
{
    std::error_code failure;
    if (fs::exists(fs::symlink_status(pathOf(root), failure))) {
        fs::remove_all(pathOf(root), failure);
        if (failure)
            throw FileError("remove", root, QString::fromStdString(failure.message()));
    }
    try {
        files::createDirectory(root);
    } catch (const FileError& error) {
        // The next download creates it again, and says so when it cannot.
        static const Logger log("model-manager");
        log.warning("{}", messageOf(error));
    }
}

} // namespace ConfinedRemoval

} // namespace vocto
