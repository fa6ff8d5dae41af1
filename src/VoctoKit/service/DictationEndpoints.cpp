#include "VoctoKit/base/Log.h"
#include "VoctoKit/service/APIClient.h"
#include "VoctoKit/service/RecognitionTime.h"
#include "VoctoKit/service/UploadForm.h"

namespace vocto {

namespace {

const Logger logger("api");

} // namespace

Task<TranscribeResponse> APIClient::transcribe(
    QByteArray audioData, Languages languages, Language mainLanguage, qint64 recordingDurationMs) const
{
    const auto form = UploadForm::make(audioData, languages, mainLanguage, recordingDurationMs);
    auto upload = request("POST", "/v1/transcribe");
    upload.headers.emplaceBack("Content-Type", form.contentType());
    upload.body = form.body;
    // The answer comes only once the whole recording is recognised.
    upload.timeLimit = resourceTimeout + recognitionAllowance(recordingDurationMs);
    upload.idleLimit = ServiceSession::idleLimit + recognitionAllowance(recordingDurationMs);
    const auto answer = co_await send(std::move(upload));
    if (answer.status == 422 && answer.errorCode() == "no_speech")
        throw VoctoError::noSpeechDetected();
    co_return answer.expect(200, VoctoError::transcriptionFailed).decode<TranscribeResponse>();
}

Task<FormatResponse> APIClient::format(QString text, bool translate, Language targetLanguage, QString tone,
    QStringList dictionary, Languages languages) const
{
    const QJsonObject body{
        {"text", text},
        {"translate", translate},
        {"target_language", isoCode(targetLanguage).value_or("en")},
        {"tone", tone},
        {"dictionary", QJsonArray::fromStringList(dictionary)},
        {"languages", QJsonArray::fromStringList(languageCodes(languages))},
    };
    const auto answer = co_await send(post("/v1/format", body));
    co_return answer.expect(200, VoctoError::formattingFailed).decode<FormatResponse>();
}

Task<TonesResponse> APIClient::fetchTones() const
{
    auto tones = get("/v1/tones");
    tones.caching = HttpRequest::Caching::reloadIgnoringLocalData;
    const auto answer = co_await send(std::move(tones));
    co_return answer.expect(200, VoctoError::requestFailed).decode<TonesResponse>();
}

Task<DeepgramTokenResponse> APIClient::fetchDeepgramToken() const
{
    const auto answer = co_await send(get("/v1/deepgram/token"));
    if (answer.status != 200 && answer.status != 401)
        throw VoctoError::transcriptionFailed(answer.status, "Token fetch failed");
    co_return answer.expect(200, VoctoError::transcriptionFailed).decode<DeepgramTokenResponse>();
}

Task<> APIClient::logTranscription(QString provider, qint64 audioDurationMs, qint64 latencyMs, TranscriptionMode mode,
    std::optional<QString> requestId) const
{
    if (m_sessionToken.isEmpty())
        co_return;
    QJsonObject body{
        {"provider", provider},
        {"audio_duration_ms", audioDurationMs},
        {"latency_ms", latencyMs},
        {"mode", rawValue(mode)},
    };
    if (requestId)
        body.insert("request_id", *requestId);
    try {
        co_await send(post("/v1/transcribe/log", body));
    } catch (const std::exception& error) {
        // The log is a courtesy to the service: its outcome changes nothing here.
        logger.debug("The transcription log was not taken: {}", error);
    }
}

} // namespace vocto
