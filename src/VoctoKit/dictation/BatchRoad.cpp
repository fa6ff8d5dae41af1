#include "VoctoKit/dictation/BatchRoad.h"

#include "VoctoKit/account/AuthManager.h"
#include "VoctoKit/data/SettingsManager.h"
#include "VoctoKit/dictation/ServerTranscriptionBackend.h"
#include "VoctoKit/service/VoctoError.h"

namespace vocto {

namespace {

const Logger logger{"engine"};

} // namespace

BatchRoad::BatchRoad(AuthManager& authManager, SettingsManager& settings, const DictionaryStore& dictionary,
    const SnippetStore& snippets, ServiceSession& session)
    : m_authManager(authManager)
    , m_settings(settings)
    , m_transcriber(settings, dictionary, snippets, session, logger)
{
}

Task<Transcript> BatchRoad::transcribe(
    QByteArray audioData, double duration, std::shared_ptr<TranscriptionBackend> backend, VoctoWebSocket* socket) const
{
    const auto token = m_authManager.sessionToken();
    if (!token || token->isEmpty())
        throw VoctoError::notAuthenticated();
    const auto durationMs = qint64(duration * 1000);
    if (backend) {
        if (auto* server = dynamic_cast<ServerTranscriptionBackend*>(backend.get()))
            server->setRecordingDurationMs(durationMs);
        auto result = co_await backend->transcribe(
            std::move(audioData), m_settings.selectedLanguages(), m_settings.sourceLanguage());
        co_return Transcript{result.rawText, result.formattedText, result.latencyMs, result.detectedLanguage};
    }
    auto result = co_await m_transcriber.transcribe(*token,
        {std::move(audioData), m_settings.selectedLanguages(), m_settings.sourceLanguage(), durationMs}, socket);
    co_return Transcript{result.rawText, result.formattedText, std::nullopt, std::nullopt};
}

} // namespace vocto
