#pragma once

#include "VoctoKit/dictation/ServiceTranscriber.h"
#include "VoctoKit/dictation/TranscriptionBackend.h"

namespace vocto {

class AuthManager;

/// A dictation's text before cleanup and post-processing.
struct Transcript {
    QString rawText;
    QString text;
    /// Only from a transcription backend.
    std::optional<qint64> latencyMs;
    std::optional<QString> detectedLanguage;
};

/// A finished recording turned into text in one go: by the transcription backend when there is one (the service's
/// or this machine's), else by the engine's own road over the service. Failures are thrown as they come.
class BatchRoad {
public:
    BatchRoad(AuthManager& authManager, SettingsManager& settings, const DictionaryStore& dictionary,
        const SnippetStore& snippets, ServiceSession& session);

    Task<Transcript> transcribe(QByteArray audioData, double duration, std::shared_ptr<TranscriptionBackend> backend,
        VoctoWebSocket* socket) const;

private:
    AuthManager& m_authManager;
    SettingsManager& m_settings;
    ServiceTranscriber m_transcriber;
};

} // namespace vocto
