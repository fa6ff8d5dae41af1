#include "VoctoKit/dictation/ServerTranscriptionBackend.h"

#include "VoctoKit/account/AuthManager.h"
#include "VoctoKit/service/VoctoError.h"

namespace vocto {

namespace {

const Logger logger{"server-backend"};

} // namespace

ServerTranscriptionBackend::ServerTranscriptionBackend(AuthManager& authManager, SettingsManager& settings,
    const DictionaryStore& dictionary, const SnippetStore& snippets, ServiceSession& session)
    : m_authManager(authManager)
    , m_transcriber(settings, dictionary, snippets, session, logger)
{
}

Task<TranscriptionResult> ServerTranscriptionBackend::transcribe(
    QByteArray audioData, Languages languages, Language mainLanguage)
{
    const auto token = m_authManager.sessionToken();
    if (!token || token->isEmpty())
        throw VoctoError::notAuthenticated();
    co_return co_await m_transcriber.transcribe(
        *token, {std::move(audioData), std::move(languages), mainLanguage, m_recordingDurationMs}, m_webSocket);
}

} // namespace vocto
