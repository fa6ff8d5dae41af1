#include "VoctoKit/data/SharedContainer.h"

#include "VoctoKit/base/Log.h"
#include "VoctoKit/data/StorageLocation.h"

#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vocto {

namespace {

const Logger logger{"settings"};

} // namespace

SharedContainer::SharedContainer(const QString& groupID)
{
    try {
        const auto folder = StorageLocation::directory() + '/' + groupID;
        files::createDirectory(folder);
        m_url = folder;
        files::createFile(*resultFile());
    } catch (const FileError& error) {
        logger.warning("{}", error);
    }
}

std::optional<QString> SharedContainer::resultFile() const
{
    return m_url ? std::optional(*m_url + "/transcription_result.txt") : std::nullopt;
}

QString SharedContainer::resultFileDiagnostics() const
{
    if (!m_url)
        return "url=nil";
    const auto path = QFile::encodeName(*resultFile());
    struct stat status{};
    if (stat(path.constData(), &status) != 0)
        return "stat_err:" + QString::number(errno);
    const auto size = "st:" + QString::number(status.st_size);
    const int file = open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return size + ",open_err:" + QString::number(errno);
    std::array<char, 256> bytes{};
    const auto count = read(file, bytes.data(), bytes.size());
    close(file);
    return size + ",rd:" + QString::number(count);
}

QString SharedContainer::listing() const
{
    if (!m_url)
        return "noContainer";
    if (!QFile::exists(*m_url))
        return "dirMissing";
    std::error_code failure;
    QStringList names;
    for (const auto& entry : std::filesystem::directory_iterator(m_url->toStdString(), failure))
        names.append(QFile::decodeName(entry.path().filename().c_str()));
    if (failure)
        return "lsErr:" + QString::number(failure.value());
    return names.isEmpty() ? "empty" : names.join(',');
}

} // namespace vocto
