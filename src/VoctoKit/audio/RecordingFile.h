#pragma once

#include <QString>

namespace vocto {

/// A new, empty file in the temporary folder, readable by this user only, and deleted with this object, so that no
/// recording stays behind whatever happens to the dictation.
class RecordingFile {
public:
    /// Throws a `FileError` when the folder takes no file.
    RecordingFile();
    ~RecordingFile();
    RecordingFile(const RecordingFile&) = delete;
    RecordingFile& operator=(const RecordingFile&) = delete;

    const QString& path() const { return m_path; }

private:
    QString m_path;
};

} // namespace vocto
