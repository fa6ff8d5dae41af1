#pragma once

#include "VoctoKit/data/Language.h"

#include <QByteArray>

namespace vocto {

/// The multipart body of a transcription upload, with a boundary of its own.
struct UploadForm {
    QByteArray boundary;
    QByteArray body;

    static UploadForm make(
        const QByteArray& audioData, const Languages& languages, Language mainLanguage, qint64 recordingDurationMs);
    QByteArray contentType() const { return "multipart/form-data; boundary=" + boundary; }
};

/// The two-letter codes of the languages in order, the automatic choice left out.
QStringList languageCodes(const Languages& languages);

} // namespace vocto
