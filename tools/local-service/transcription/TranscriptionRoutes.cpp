#include "transcription/TranscriptionRoutes.h"

#include "server/Router.h"
#include "transcription/Multipart.h"

#include "VoctoKit/base/Json.h"
#include "VoctoKit/service/TranscriptionRecords.h"

namespace vocto::local {

namespace {

TranscriptionRequest uploadOf(const Request& request)
{
    const auto parts = formParts(request.header("Content-Type").value_or(""), request.body);
    if (!parts)
        throw ApiError::badRequest("The body must be a multipart form.");
    if (!parts->contains("file"))
        throw ApiError::badRequest("The form has no \"file\" part.");
    TranscriptionRequest upload;
    upload.audio = parts->value("file");
    if (upload.audio.size() > largestRecording)
        throw ApiError(413, "too_large", "The recording is larger than 25 MiB.");
    if (parts->contains("language")) {
        try {
            upload.languages = json::decode<QStringList>(parts->value("language"));
        } catch (const json::DecodingError&) {
            throw ApiError::badRequest("\"language\" must be a JSON array of language codes.");
        }
    }
    if (parts->contains("main_language"))
        upload.mainLanguage = QString::fromUtf8(parts->value("main_language"));
    return upload;
}

Task<Reply> transcribeUpload(Transcriber* transcriber, Request request)
{
    const auto transcript = co_await transcriber->transcribe(uploadOf(request));
    co_return Reply::json(json::toValue(TranscribeResponse{transcript.text, transcript.provider}));
}

} // namespace

void addTranscriptionRoutes(Router& router, Transcriber& transcriber)
{
    router.add(Method::post, "/v1/transcribe", Router::Access::signedIn,
        Router::Handler(
            [&transcriber](Request request) { return transcribeUpload(&transcriber, std::move(request)); }));
}

} // namespace vocto::local
