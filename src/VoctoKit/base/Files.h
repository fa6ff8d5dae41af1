#pragma once

#include "VoctoKit/base/Error.h"

#include <optional>

namespace vocto {

class FileError : public Error {
public:
    FileError(const QString& action, const QString& path, const QString& reason)
        : Error(QString("Could not %1 %2: %3").arg(action, path, reason))
    {
    }
};

/// Whatever these create is readable by this user only. Failures are `FileError`s.
namespace files {

/// $XDG_DATA_HOME and $XDG_CONFIG_HOME, or their defaults.
QString dataHome();
QString configHome();

/// With its missing parents; an existing directory is no error.
void createDirectory(const QString& path);
/// An empty file, unless there is one already.
void createFile(const QString& path);
/// None when the file is missing or unreadable.
std::optional<QByteArray> read(const QString& path);
/// Creates the directory too. A reader, or a kill, sees the old contents or the new, never a mixture.
void writeAtomically(const QString& path, const QByteArray& contents);
/// Within one file system; replaces a file at `to`.
void move(const QString& from, const QString& to);

} // namespace files

} // namespace vocto
