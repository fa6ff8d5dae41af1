#pragma once

#include "VoctoKit/base/Async.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/dictation/CleanupContext.h"

namespace vocto {

class DictionaryStore;
class ServiceSession;
class SettingsManager;
class SnippetStore;
class VoctoWebSocket;

/// The service's road for a finished recording: once over the web socket while it is connected, else (and when
/// that fails) uploaded over HTTPS and then formatted, when the settings ask for a tone or a translation.
class ServiceTranscriber {
public:
    struct Recording {
        QByteArray audioData;
        Languages languages;
        Language mainLanguage = Language::ukrainian;
        qint64 durationMs = 0;
    };

    ServiceTranscriber(SettingsManager& settings, const DictionaryStore& dictionary, const SnippetStore& snippets,
        ServiceSession& session, const Logger& logger);

    /// `socket` may be null. The result's latency is the socket's figure, or 0 over HTTPS.
    Task<TranscriptionResult> transcribe(QString sessionToken, Recording recording, VoctoWebSocket* socket) const;
    Task<TranscriptionResult> transcribeOverHttps(QString sessionToken, Recording recording) const;

private:
    Task<TranscriptionResult> transcribeOverSocket(Recording recording, VoctoWebSocket* socket) const;
    /// The format step: none when tone "none" and no translation, or when two words or fewer are not translated.
    Task<QString> format(QString sessionToken, QString text, Languages languages) const;

    SettingsManager& m_settings;
    const DictionaryStore& m_dictionary;
    const SnippetStore& m_snippets;
    ServiceSession& m_session;
    const Logger& m_logger;
};

} // namespace vocto
