#include "VoctoKit/base/Files.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vocto::files {

QString dataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString configHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

void createDirectory(const QString& path)
{
    const QFileInfo directory(path);
    if (directory.isDir())
        return;
    if (!directory.exists() && directory.absolutePath() != path)
        createDirectory(directory.absolutePath());
    if (mkdir(QFile::encodeName(path).constData(), S_IRWXU) != 0) {
        const auto reason = qt_error_string(errno);
        if (!QFileInfo(path).isDir())
            throw FileError("create", path, reason);
    }
}

void createFile(const QString& path)
{
    // O_EXCL never opens an existing file: closing one would drop this process's SQLite locks on it.
    const int file = open(QFile::encodeName(path).constData(), O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file >= 0)
        close(file);
    else if (errno != EEXIST)
        throw FileError("create", path, qt_error_string(errno));
}

std::optional<QByteArray> read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    auto contents = file.readAll();
    return file.error() == QFile::NoError ? std::optional(std::move(contents)) : std::nullopt;
}

void writeAtomically(const QString& path, const QByteArray& contents)
{
    createDirectory(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && fchmod(file.handle(), S_IRUSR | S_IWUSR) == 0
        && file.write(contents) == contents.size() && file.flush() && file.commit();
    if (!written)
        throw FileError("write", path, file.errorString());
}

void move(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw FileError("move", from + " to " + to, qt_error_string(errno));
}

} // namespace vocto::files
