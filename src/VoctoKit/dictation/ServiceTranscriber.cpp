#include "VoctoKit/dictation/ServiceTranscriber.h"

#include "VoctoKit/base/Text.h"
#include "VoctoKit/data/SettingsManager.h"
#include "VoctoKit/dictation/RecognitionSettings.h"
#include "VoctoKit/service/APIClient.h"
#include "VoctoKit/service/VoctoWebSocket.h"

namespace vocto {

ServiceTranscriber::ServiceTranscriber(SettingsManager& settings, const DictionaryStore& dictionary,
    const SnippetStore& snippets, ServiceSession& session, const Logger& logger)
    : m_settings(settings)
    , m_dictionary(dictionary)
    , m_snippets(snippets)
    , m_session(session)
    , m_logger(logger)
{
}

Task<TranscriptionResult> ServiceTranscriber::transcribe(
    QString sessionToken, Recording recording, VoctoWebSocket* socket) const
{
    if (socket && socket->isConnected()) {
        try {
            co_return co_await transcribeOverSocket(recording, socket);
        } catch (const VoctoError& error) {
            // The service may still be at work on the recording: another upload would only wait behind it.
            if (VoctoWebSocket::isAnswerTimeout(error))
                throw;
            m_logger.error("WS transcribe failed: {}, falling back to HTTP", error);
        } catch (const std::exception& error) {
            m_logger.error("WS transcribe failed: {}, falling back to HTTP", error);
        }
    }
    co_return co_await transcribeOverHttps(std::move(sessionToken), std::move(recording));
}

Task<TranscriptionResult> ServiceTranscriber::transcribeOverSocket(Recording recording, VoctoWebSocket* socket) const
{
    const TranscribeSettings settings{
        .languages = socketLanguageCodes(recording.languages),
        .mainLanguage = socketLanguageCode(recording.mainLanguage),
        .tone = m_settings.tone(),
        .translate = m_settings.translateMode(),
        .targetLanguage = targetLanguageCode(m_settings.targetLanguage()),
        .dictionary = recognitionHints(m_dictionary, m_snippets),
        .recordingDurationMs = recording.durationMs,
    };
    const auto result = co_await socket->transcribe(recording.audioData, settings);
    m_logger.debug("WS result in {}ms: {}", result.latencyMs, Private{text::prefix(result.text, 80)});
    co_return TranscriptionResult{result.rawText, result.text, result.latencyMs, std::nullopt};
}

Task<TranscriptionResult> ServiceTranscriber::transcribeOverHttps(QString sessionToken, Recording recording) const
{
    const APIClient client(sessionToken, m_session);
    const auto answer = co_await client.transcribe(
        recording.audioData, recording.languages, recording.mainLanguage, recording.durationMs);
    auto formatted = co_await format(std::move(sessionToken), answer.text, recording.languages);
    co_return TranscriptionResult{answer.text, std::move(formatted), 0, std::nullopt};
}

Task<QString> ServiceTranscriber::format(QString sessionToken, QString text, Languages languages) const
{
    const auto trimmed = text::trimmed(text);
    const auto tone = m_settings.tone();
    const auto translate = m_settings.translateMode();
    if (tone == "none" && !translate)
        co_return trimmed;
    auto dictionary = recognitionHints(m_dictionary, m_snippets);
    if (text::wordCount(trimmed) <= 2 && !translate)
        co_return trimmed;
    const auto answer = co_await APIClient(sessionToken, m_session)
                            .format(text, translate, m_settings.targetLanguage(), tone, dictionary, languages);
    co_return answer.text;
}

} // namespace vocto
