#include "VoctoKit/service/UploadForm.h"

#include "VoctoKit/base/Json.h"

#include <QUuid>

namespace vocto {

QStringList languageCodes(const Languages& languages)
{
    QStringList codes;
    for (const auto language : languages) {
        if (const auto code = isoCode(language))
            codes.append(*code);
    }
    return codes;
}

UploadForm UploadForm::make(
    const QByteArray& audioData, const Languages& languages, Language mainLanguage, qint64 recordingDurationMs)
{
    UploadForm form{QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toLatin1(), {}};
    const QByteArray lineBreak = "\r\n";
    const auto textPart = [&](const QByteArray& name, const QByteArray& value) {
        form.body += "--" + form.boundary + lineBreak;
        form.body += "Content-Disposition: form-data; name=\"" + name + '"' + lineBreak + lineBreak;
        form.body += value + lineBreak;
    };
    form.body += "--" + form.boundary + lineBreak;
    form.body += R"(Content-Disposition: form-data; name="file"; filename="audio.m4a")" + lineBreak;
    form.body += "Content-Type: audio/mp4" + lineBreak + lineBreak;
    form.body += audioData + lineBreak;
    textPart("language", json::serialize(QJsonArray::fromStringList(languageCodes(languages))));
    textPart("main_language", isoCode(mainLanguage).value_or("auto").toUtf8());
    if (recordingDurationMs > 0)
        textPart("recording_duration_ms", QByteArray::number(recordingDurationMs));
    form.body += "--" + form.boundary + "--" + lineBreak;
    return form;
}

} // namespace vocto
