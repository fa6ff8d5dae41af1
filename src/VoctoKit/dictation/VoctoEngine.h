#pragma once

#include "VoctoKit/base/Async.h"
#include "VoctoKit/base/Clock.h"
#include "VoctoKit/dictation/BatchRoad.h"
#include "VoctoKit/dictation/CleanupBackend.h"
#include "VoctoKit/dictation/PostProcessing.h"
#include "VoctoKit/dictation/ResultDelivery.h"
#include "VoctoKit/dictation/SpellCheckerService.h"
#include "VoctoKit/dictation/TranscriptionBackend.h"

#include <QObject>

namespace vocto {

class AudioRecorder;
class AuthManager;
class DeepgramStreamer;
class DeepgramTokenManager;
class StreamingSession;
class TranscriptionStore;

enum class VoctoState { idle, recording, processing };

/// One dictation at a time, from the key press to the delivered text. It is the state machine; the roads, the
/// post-processing and the delivery do the work. Main thread only.
class VoctoEngine final : public QObject {
    Q_OBJECT

public:
    using ResultCallback = std::function<void(const QString& text)>;
    /// Runs once per started capture; what it gives is the cleanup context of that dictation.
    using ContextCallback = std::function<Task<std::optional<CleanupContext>>()>;

    VoctoEngine(SettingsManager& settings, AudioRecorder& recorder, TranscriptionStore& store,
        DictionaryStore& dictionaryStore, SnippetStore& snippetStore, AuthManager& authManager,
        DeepgramTokenManager& tokenManager, ServiceSession& session, Clock& clock);
    ~VoctoEngine() override;

    VoctoState state() const { return m_state; }
    const std::optional<QString>& lastResult() const { return m_lastResult; }
    const std::optional<QString>& lastRawTranscription() const { return m_lastRawTranscription; }
    /// The last failure, until a capture starts.
    const std::optional<QString>& error() const { return m_error; }

    VoctoWebSocket* webSocket() const { return m_webSocket; }
    void setWebSocket(VoctoWebSocket* socket) { m_webSocket = socket; }
    const std::shared_ptr<TranscriptionBackend>& transcriptionBackend() const { return m_transcriptionBackend; }
    void setTranscriptionBackend(std::shared_ptr<TranscriptionBackend> backend);
    const std::shared_ptr<CleanupBackend>& cleanupBackend() const { return m_cleanupBackend; }
    void setCleanupBackend(std::shared_ptr<CleanupBackend> backend);
    const std::shared_ptr<SpellCheckerService>& spellChecker() const { return m_spellChecker; }
    void setSpellChecker(std::shared_ptr<SpellCheckerService> checker);
    void setStatsSyncManager(StatsSyncManager* manager) { m_delivery.setStatsSyncManager(manager); }
    DeepgramTokenManager& tokenManager() const { return m_tokenManager; }
    /// A client of the outside streaming speech service that ends the next dictation instead of the roads.
    DeepgramStreamer* streamer() const { return m_streamer.get(); }
    void setStreamer(std::unique_ptr<DeepgramStreamer> streamer);

    ResultCallback onResult;
    ContextCallback onRecordingStarted;

    /// From idle, with a session: records, streaming to the service when it allows. Never fails: a failure ends in
    /// `error` and idle.
    Task<> startRecording();
    /// From recording: rejects recordings that are missing, too short or silent, and starts the road for the rest.
    /// It returns once the road has started. A stop during the start waits for the start to finish.
    Task<> stopRecordingAndProcess();

Q_SIGNALS:
    void stateChanged();
    void lastResultChanged();
    void errorChanged();
    void cleanupBackendChanged();

private:
    Task<> start();
    Task<> openStreamingSession();
    bool shouldStream() const;
    Task<> prefetchContext(int dictation);
    Task<> resetStreamingState();
    Task<> reject(std::optional<QString> message);

    /// Transcript, cleanup, post-processing, delivery. With a session, the streaming road comes first.
    Task<> process(int dictation, QByteArray audioData, double duration, std::shared_ptr<StreamingSession> session);
    Task<> finishOutsideStreaming(std::unique_ptr<DeepgramStreamer> streamer, double duration);
    Task<> logOutsideTranscription(std::optional<QString> requestId, double duration, qint64 latencyMs);
    Task<std::optional<Transcript>> transcribeInOneGo(QByteArray audioData, double duration);
    Task<std::pair<QString, std::optional<qint64>>> cleanUp(int dictation, QString text, QString rawText);
    std::optional<CleanupContext> takeContext(int dictation);
    void deliver(const QString& finalText);

    void setState(VoctoState state);
    void setLastResult(std::optional<QString> text);
    void setError(std::optional<QString> message);

    SettingsManager& m_settings;
    AudioRecorder& m_recorder;
    DictionaryStore& m_dictionaryStore;
    SnippetStore& m_snippetStore;
    AuthManager& m_authManager;
    DeepgramTokenManager& m_tokenManager;
    ServiceSession& m_serviceSession;
    Clock& m_clock;
    BatchRoad m_batchRoad;
    PostProcessor m_postProcessor;
    ResultDelivery m_delivery;

    VoctoState m_state = VoctoState::idle;
    std::optional<QString> m_lastResult;
    std::optional<QString> m_lastRawTranscription;
    std::optional<QString> m_error;

    VoctoWebSocket* m_webSocket = nullptr;
    std::shared_ptr<TranscriptionBackend> m_transcriptionBackend;
    std::shared_ptr<CleanupBackend> m_cleanupBackend;
    std::shared_ptr<SpellCheckerService> m_spellChecker = std::make_shared<NoopSpellChecker>();

    /// Counts the dictations, so that a prefetched context reaches only its own.
    int m_dictation = 0;
    struct Prefetched {
        int dictation;
        std::optional<CleanupContext> context;
    };
    std::optional<Prefetched> m_prefetched;

    std::unique_ptr<DeepgramStreamer> m_streamer;
    std::shared_ptr<StreamingSession> m_session;
    std::optional<Duration> m_recordingStartTime;
    /// Stops that arrived while a start was under way.
    std::optional<std::vector<Promise<>>> m_waitingForStart;
    Lifetime m_lifetime;
};

} // namespace vocto
