#include "VoctoKit/dictation/VoctoEngine.h"

#include "VoctoKit/account/AuthManager.h"
#include "VoctoKit/audio/AudioRecorder.h"
#include "VoctoKit/base/Identifiers.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/base/Text.h"
#include "VoctoKit/data/ResourceBundle.h"
#include "VoctoKit/dictation/DeepgramStreamer.h"
#include "VoctoKit/dictation/RecognitionSettings.h"
#include "VoctoKit/dictation/StreamingSession.h"
#include "VoctoKit/service/VoctoWebSocket.h"

#include <QPointer>

namespace vocto {

namespace {

const Logger logger{"engine"};

constexpr auto sendLimit = 1s;
constexpr double shortestRecording = 0.5; // seconds

} // namespace

VoctoEngine::VoctoEngine(SettingsManager& settings, AudioRecorder& recorder, TranscriptionStore& store,
    DictionaryStore& dictionaryStore, SnippetStore& snippetStore, AuthManager& authManager,
    DeepgramTokenManager& tokenManager, ServiceSession& session, Clock& clock)
    : m_settings(settings)
    , m_recorder(recorder)
    , m_dictionaryStore(dictionaryStore)
    , m_snippetStore(snippetStore)
    , m_authManager(authManager)
    , m_tokenManager(tokenManager)
    , m_serviceSession(session)
    , m_clock(clock)
    , m_batchRoad(authManager, settings, dictionaryStore, snippetStore, session)
    , m_postProcessor(dictionaryStore, snippetStore)
    , m_delivery(settings, store)
{
    // Reaching the longest recording ends it like a key release. So does a microphone that goes away: what it
    // captured until then is still transcribed, and the microphone is not left open behind an idle engine.
    const auto stopLater = [engine = QPointer(this)] {
        post([engine] {
            if (engine)
                detach(engine->stopRecordingAndProcess());
        });
    };
    m_recorder.onMaxDurationReached = stopLater;
    m_recorder.onInterrupted = stopLater;
    // A failure belongs to the session it happened in: a new sign-in starts without it.
    for (const auto signal : {&AuthManager::sessionTokenChanged, &AuthManager::expiresAtChanged})
        connect(&m_authManager, signal, this, [this] {
            if (m_authManager.isAuthenticated() && m_state == VoctoState::idle)
                setError(std::nullopt);
        });
}

VoctoEngine::~VoctoEngine()
{
    m_recorder.onMaxDurationReached = nullptr;
    m_recorder.onInterrupted = nullptr;
    m_recorder.onAudioChunk = nullptr;
}

void VoctoEngine::setStreamer(std::unique_ptr<DeepgramStreamer> streamer)
{
    m_streamer = std::move(streamer);
}

void VoctoEngine::setTranscriptionBackend(std::shared_ptr<TranscriptionBackend> backend)
{
    m_transcriptionBackend = std::move(backend);
}

void VoctoEngine::setCleanupBackend(std::shared_ptr<CleanupBackend> backend)
{
    m_cleanupBackend = std::move(backend);
    Q_EMIT cleanupBackendChanged();
}

void VoctoEngine::setSpellChecker(std::shared_ptr<SpellCheckerService> checker)
{
    m_spellChecker = std::move(checker);
}

void VoctoEngine::setState(VoctoState state)
{
    if (std::exchange(m_state, state) != state)
        Q_EMIT stateChanged();
}

void VoctoEngine::setLastResult(std::optional<QString> text)
{
    if (m_lastResult != text) {
        m_lastResult = std::move(text);
        Q_EMIT lastResultChanged();
    }
}

void VoctoEngine::setError(std::optional<QString> message)
{
    if (m_error != message) {
        m_error = std::move(message);
        Q_EMIT errorChanged();
    }
}

// Starting

Task<> VoctoEngine::startRecording()
{
    if (m_state != VoctoState::idle)
        co_return;
    if (!m_authManager.isAuthenticated()) {
        setError(ResourceBundle::localized("Sign in required"));
        co_return;
    }
    setState(VoctoState::recording);
    m_waitingForStart.emplace();
    co_await start();
    const auto stops = *std::exchange(m_waitingForStart, std::nullopt);
    for (const auto& stop : stops)
        stop.resolve();
}

bool VoctoEngine::shouldStream() const
{
    return m_webSocket && m_webSocket->isConnected() && m_webSocket->streamingUploadEnabled()
        && !(m_transcriptionBackend && m_transcriptionBackend->isLocal());
}

Task<> VoctoEngine::start()
{
    const auto dictation = ++m_dictation;
    if (shouldStream())
        co_await openStreamingSession();
    else if (m_transcriptionBackend)
        m_recorder.onAudioChunk =
            m_transcriptionBackend->listen(m_settings.selectedLanguages(), m_settings.sourceLanguage());
    else
        m_recorder.onAudioChunk = nullptr;

    std::optional<QString> failure;
    try {
        co_await m_lifetime.guard(m_recorder.startRecording(m_settings.selectedMicrophoneID()));
    } catch (const std::exception& error) {
        failure = messageOf(error);
    }
    if (failure) {
        co_await resetStreamingState();
        setError(failure);
        setState(VoctoState::idle);
        co_return;
    }
    if (m_session && !m_recorder.isStreamingActive()) {
        logger.error("[Streaming] recorder fell back to non-engine path — cancelling streaming session; stale server "
                     "session will be replaced on next start");
        co_await resetStreamingState();
    }
    m_recordingStartTime = m_clock.monotonic();
    if (onRecordingStarted)
        detach(prefetchContext(dictation));
    setError(std::nullopt);
}

Task<> VoctoEngine::openStreamingSession()
{
    auto* socket = m_webSocket;
    const auto session = std::make_shared<StreamingSession>(*socket, uuidString(QUuid::createUuid()), m_clock);
    m_session = session;
    const StreamStartSettings settings{
        .sessionID = session->id(),
        .languages = socketLanguageCodes(m_settings.selectedLanguages()),
        .mainLanguage = socketLanguageCode(m_settings.sourceLanguage()),
        .tone = m_settings.tone(),
        .translate = m_settings.translateMode(),
        .targetLanguage = targetLanguageCode(m_settings.targetLanguage()),
        .dictionary = recognitionHints(m_dictionaryStore, m_snippetStore),
    };
    logger.info("[Streaming] start session={} tone={} translate={} mainLang={}", settings.sessionID, settings.tone,
        settings.translate, settings.mainLanguage);
    m_recorder.onAudioChunk = session->chunkHandler();
    socket->onFormatDelta = [](const QString& delta) {
        logger.debug("[Streaming] format_delta len={}", text::characterCount(delta));
    };
    std::optional<QString> failure;
    try {
        co_await m_lifetime.guard(socket->startStream(settings));
    } catch (const std::exception& error) {
        failure = messageOf(error);
    }
    if (failure) {
        logger.error("[Streaming] startStream failed: {} — using batch path", *failure);
        co_await resetStreamingState();
        co_return;
    }
    session->begin();
    logger.info("[Streaming] startStream OK session={} — about to start recorder", session->id());
}

Task<> VoctoEngine::prefetchContext(int dictation)
{
    std::optional<CleanupContext> context;
    try {
        context = co_await m_lifetime.guard(onRecordingStarted());
    } catch (const std::exception& error) {
        logger.error("Could not prefetch the cleanup context: {}", error);
        co_return;
    }
    // One that comes back after a newer dictation has started would push that dictation's own context out.
    if (dictation == m_dictation)
        m_prefetched = Prefetched{dictation, std::move(context)};
}

Task<> VoctoEngine::resetStreamingState()
{
    m_recorder.onAudioChunk = nullptr;
    if (m_webSocket)
        m_webSocket->onFormatDelta = nullptr;
    if (const auto session = std::exchange(m_session, nullptr))
        co_await m_lifetime.guard(session->abandon(sendLimit));
}

// Stopping

Task<> VoctoEngine::stopRecordingAndProcess()
{
    if (m_waitingForStart) {
        const Promise<> started;
        m_waitingForStart->push_back(started);
        co_await m_lifetime.guard(started.task());
    }
    if (m_state != VoctoState::recording)
        co_return;
    const auto duration =
        m_recordingStartTime ? std::chrono::duration<double>(m_clock.monotonic() - *m_recordingStartTime).count() : 0.0;
    m_recordingStartTime.reset();
    if (auto streamer = std::move(m_streamer)) {
        // The recorder ran as well; stopping it keeps the microphone from staying open behind an idle engine.
        m_recorder.stopRecording();
        if (duration < shortestRecording) {
            streamer->cancel();
            co_await reject(
                ResourceBundle::localized("Recording too short (%1s). Hold the key longer.").arg(duration, 0, 'f', 1));
            co_return;
        }
        co_await resetStreamingState();
        setState(VoctoState::processing);
        detach(finishOutsideStreaming(std::move(streamer), duration));
        co_return;
    }
    const auto hasSpeech = m_recorder.hasAudioContent();
    auto audio = m_recorder.stopRecording();

    if (!audio || audio->isEmpty()) {
        co_await reject(duration > 0 ? ResourceBundle::localized("No audio data") : std::optional<QString>());
        co_return;
    }
    if (duration < shortestRecording) {
        co_await reject(
            ResourceBundle::localized("Recording too short (%1s). Hold the key longer.").arg(duration, 0, 'f', 1));
        co_return;
    }
    if (!hasSpeech) {
        co_await reject(ResourceBundle::localized("No speech detected. Try again."));
        co_return;
    }
    std::shared_ptr<StreamingSession> session;
    if (m_session && m_session->isStreaming()) {
        session = std::exchange(m_session, nullptr);
        m_recorder.onAudioChunk = nullptr;
        session->socket().onFormatDelta = nullptr;
    }
    setState(VoctoState::processing);
    detach(process(m_dictation, std::move(*audio), duration, std::move(session)));
}

Task<> VoctoEngine::reject(std::optional<QString> message)
{
    // The session is let go at once, so that the next dictation may start while its sends are waited for.
    auto reset = resetStreamingState();
    if (message)
        setError(message);
    setState(VoctoState::idle);
    co_await reset;
}

} // namespace vocto
