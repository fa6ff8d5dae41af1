#include "VoctoLocal/speech/LiveRecognition.h"

#include "VoctoKit/base/Log.h"
#include "VoctoLocal/speech/AudioConverter.h"
#include "VoctoLocal/speech/LiveLanguage.h"
#include "VoctoLocal/speech/SpeechStretches.h"
#include "VoctoLocal/speech/SpeechText.h"

#include <atomic>
#include <chrono>

namespace vocto {

namespace {

const Logger logger("local-stt");

constexpr std::size_t second = AudioConverter::sampleRate;

} // namespace

/// Only the pipeline's thread touches it, but for the count of chunks on their way.
struct LiveRecognition::State {
    std::atomic<int> waitingChunks = 0;
    SpeechRequest request;
    std::optional<AdtsDecoder> decoder;
    bool failed = false;
    std::size_t heard = 0;
    /// Since the end of the last decoded stretch.
    std::vector<float> pending;
    std::optional<LiveLanguage> language;
    QStringList texts;
    /// How long the last stretch took to decode in the fitted window, for each second of its audio.
    std::optional<double> fittedCost;

    void take(std::vector<float> samples)
    {
        heard += samples.size();
        language->hear(samples);
        pending.insert(pending.end(), samples.begin(), samples.end());
    }

    void decode(WhisperEngine& engine, std::span<const float> stretch, AudioWindow window)
    {
        if (!SpeechStretches::isAudible(stretch))
            return;
        const auto& spoken = language->choose(LiveLanguage::Moment::whileSpeaking);
        const auto started = std::chrono::steady_clock::now();
        texts.append(engine.transcribe(stretch, spoken.decoded, request.decoding, window));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        fittedCost = took.count() / (double(stretch.size()) / second) / (window == AudioWindow::whole ? 2 : 1);
    }

    /// The whole window is the most accurate, and twice the work: it is taken while it stays well ahead of the
    /// speech, which a busy machine or a large model may not allow.
    AudioWindow affordableWindow() const
    {
        constexpr double wholeWindowShare = 0.25;
        return fittedCost && *fittedCost * 2 < wholeWindowShare ? AudioWindow::whole : AudioWindow::fitted;
    }

    void advance(WhisperEngine& engine)
    {
        // Only while nothing else waits: on a busy machine the detections must not fall behind the speech.
        if (waitingChunks == 0)
            language->detectWhenDue();
        while (const auto cut = SpeechStretches::nextCut(pending)) {
            decode(engine, std::span(pending).first(*cut), affordableWindow());
            pending.erase(pending.begin(), pending.begin() + std::ptrdiff_t(*cut));
        }
    }

    std::optional<SpeechResult> finish(WhisperEngine& engine)
    {
        if (failed || !decoder)
            return std::nullopt;
        take(decoder->finish());
        if (heard == 0)
            return std::nullopt;
        const auto& spoken = language->choose(LiveLanguage::Moment::atRelease);
        decode(engine, pending, AudioWindow::fitted);
        return SpeechResult{speechText(texts), spoken.reported};
    }
};

LiveRecognition::LiveRecognition(
    std::shared_ptr<SerialWorker> worker, std::shared_ptr<WhisperEngine> engine, SpeechRequest request)
    : m_worker(std::move(worker))
    , m_engine(std::move(engine))
    , m_state(std::make_shared<State>())
{
    m_state->language.emplace(
        request, [engine = m_engine](std::span<const float> samples) { return engine->detectLanguage(samples); });
    m_state->request = std::move(request);
}

void LiveRecognition::hear(QByteArray chunk)
{
    ++m_state->waitingChunks;
    m_worker->enqueue([state = m_state, engine = m_engine, chunk = std::move(chunk)] {
        --state->waitingChunks;
        if (state->failed)
            return;
        try {
            if (!state->decoder)
                state->decoder.emplace();
            state->take(state->decoder->decode(chunk));
            state->advance(*engine);
        } catch (const std::exception& error) {
            logger.warning("Recognition while speaking stopped, the recording is decoded at its end: {}", error);
            state->failed = true;
        }
    });
}

Task<std::optional<SpeechResult>> LiveRecognition::finish()
{
    return m_worker->run([state = m_state, engine = m_engine]() -> std::optional<SpeechResult> {
        try {
            return state->finish(*engine);
        } catch (const std::exception& error) {
            logger.warning("Recognition while speaking failed, the recording is decoded at its end: {}", error);
            return std::nullopt;
        }
    });
}

} // namespace vocto
