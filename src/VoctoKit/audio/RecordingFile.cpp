#include "VoctoKit/audio/RecordingFile.h"

#include "VoctoKit/base/Files.h"
#include "VoctoKit/base/Identifiers.h"

#include <QDir>
#include <QFile>

namespace vocto {

RecordingFile::RecordingFile()
    : m_path(QDir(QDir::tempPath()).filePath(uuidString(QUuid::createUuid()) + ".m4a"))
{
    files::createFile(m_path);
}

RecordingFile::~RecordingFile()
{
    QFile::remove(m_path);
}

} // namespace vocto
