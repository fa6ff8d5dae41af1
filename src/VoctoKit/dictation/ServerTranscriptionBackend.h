#pragma once

#include "VoctoKit/dictation/ServiceTranscriber.h"
#include "VoctoKit/dictation/TranscriptionBackend.h"

namespace vocto {

class AuthManager;

/// Recognition on the service: once over the web socket, else over HTTPS with the format step. Service failures
/// pass through unchanged; the engine decides what they mean.
class ServerTranscriptionBackend final : public TranscriptionBackend {
public:
    ServerTranscriptionBackend(AuthManager& authManager, SettingsManager& settings, const DictionaryStore& dictionary,
        const SnippetStore& snippets, ServiceSession& session);

    void setWebSocket(VoctoWebSocket* socket) { m_webSocket = socket; }
    /// The length of the recording about to be transcribed; the engine sets it before each call.
    void setRecordingDurationMs(qint64 duration) { m_recordingDurationMs = duration; }
    qint64 recordingDurationMs() const { return m_recordingDurationMs; }

    bool isLocal() const override { return false; }
    Task<TranscriptionResult> transcribe(QByteArray audioData, Languages languages, Language mainLanguage) override;

private:
    AuthManager& m_authManager;
    ServiceTranscriber m_transcriber;
    VoctoWebSocket* m_webSocket = nullptr;
    qint64 m_recordingDurationMs = 0;
};

} // namespace vocto
