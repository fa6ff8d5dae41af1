#include "VoctoLocal/speech/LiveRecognition.h"

#include "VoctoKit/base/Log.h"
#include "VoctoLocal/speech/AudioConverter.h"
#include "VoctoLocal/speech/SpeechStretches.h"
#include "VoctoLocal/speech/SpeechText.h"

#include <atomic>
#include <chrono>

namespace vocto {

namespace {

const Logger logger("local-stt");

constexpr std::size_t second = AudioConverter::sampleRate;
/// Detection reads the first 30 s. It runs while the user speaks, after the first second and again whenever the
/// audio has doubled, if nothing waits, until the language is chosen at the first finished stretch: each one encodes
/// the whole window, more work than decoding a short recording, so that the last one must end before the release.
constexpr std::size_t detectionSamples = 30 * second;
constexpr std::size_t firstDetection = second;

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
    /// The beginning of the recording, for language detection.
    std::vector<float> opening;
    std::optional<LanguageProbabilities> detected;
    std::size_t detectedOn = 0;
    std::optional<SpokenLanguage> language;
    QStringList texts;
    /// How long the last stretch took to decode in the fitted window, for each second of its audio.
    std::optional<double> fittedCost;

    bool needsDetection() const { return !language && !isoCode(request.mainLanguage); }

    void take(std::vector<float> samples)
    {
        heard += samples.size();
        if (opening.size() < detectionSamples)
            opening.insert(opening.end(), samples.begin(),
                samples.begin() + std::ptrdiff_t(std::min(samples.size(), detectionSamples - opening.size())));
        pending.insert(pending.end(), samples.begin(), samples.end());
    }

    void detect(WhisperEngine& engine)
    {
        detected = engine.detectLanguage(opening);
        detectedOn = opening.size();
    }

    /// Fixes the language for the whole recording; `fresh` detects on all that was heard when the last detection
    /// saw less.
    void chooseLanguage(WhisperEngine& engine, bool fresh)
    {
        if (needsDetection() && (!detected || (fresh && detectedOn < opening.size())))
            detect(engine);
        language = spokenLanguage(request, detected.value_or(LanguageProbabilities{}));
    }

    void decode(WhisperEngine& engine, std::span<const float> stretch, AudioWindow window)
    {
        if (!SpeechStretches::isAudible(stretch))
            return;
        const auto started = std::chrono::steady_clock::now();
        texts.append(engine.transcribe(stretch, language->decoded, request.decoding, window));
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
        if (needsDetection() && heard >= std::max(firstDetection, 2 * detectedOn) && detectedOn < detectionSamples
            && waitingChunks == 0)
            detect(engine);
        while (const auto cut = SpeechStretches::nextCut(pending)) {
            if (!language)
                chooseLanguage(engine, true);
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
        // A detection made while the user spoke over at least half of the recording is taken as it is, so that the
        // release waits for no encoding of the whole window besides the decoding.
        if (!language)
            chooseLanguage(engine, 2 * detectedOn < opening.size());
        decode(engine, pending, AudioWindow::fitted);
        return SpeechResult{speechText(texts), language->reported};
    }
};

LiveRecognition::LiveRecognition(
    std::shared_ptr<SerialWorker> worker, std::shared_ptr<WhisperEngine> engine, SpeechRequest request)
    : m_worker(std::move(worker))
    , m_engine(std::move(engine))
    , m_state(std::make_shared<State>())
{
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
