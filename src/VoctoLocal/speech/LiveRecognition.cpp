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
    /// The length of the stretch at the start of `pending` that ended at a pause and waits to be decoded until the
    /// speech goes on: the key often goes up in that pause, and then the release decodes it.
    std::optional<std::size_t> held;
    std::optional<LiveLanguage> language;
    /// Stretches that follow one another within the longest stretch: each one that joins while the speech goes on is
    /// decoded with the others as one, since a stretch decoded alone lost the context of the words before it. The
    /// audio is kept while more may join (the last group) or the language may still change.
    struct Group {
        QStringList texts;
        std::optional<QString> language;
        std::vector<float> samples;
    };
    std::vector<Group> groups;
    /// Set at the release: a group decoded again is given up, as the user waits for the text.
    std::atomic<bool> released = false;
    /// The loudness of a pause beside the last decoded stretch.
    std::optional<float> quietLevel;
    /// How long the last stretch took to decode in the fitted window, for each second of its audio.
    std::optional<double> fittedCost;

    void take(std::vector<float> samples)
    {
        heard += samples.size();
        language->hear(samples);
        pending.insert(pending.end(), samples.begin(), samples.end());
    }

    void noteCost(std::size_t length, AudioWindow window, std::chrono::steady_clock::time_point started)
    {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        fittedCost = took.count() / (double(length) / second) / (window == AudioWindow::whole ? 2 : 1);
        logger.debug("Decoded {} s of speech in the {} window in {} ms, at {} s of the recording",
            double(length) / second, window == AudioWindow::whole ? "whole" : "fitted", qint64(took.count() * 1000),
            double(heard) / second);
    }

    QStringList transcribe(
        WhisperEngine& engine, std::span<const float> stretch, const std::optional<QString>& spoken, AudioWindow window)
    {
        const auto started = std::chrono::steady_clock::now();
        auto texts = engine.transcribe(stretch, spoken, request.decoding, window);
        noteCost(stretch.size(), window, started);
        return texts;
    }

    /// Decodes again what was decoded in another language than the likeliest one now.
    void catchUp(WhisperEngine& engine, const SpokenLanguage& spoken, AudioWindow window)
    {
        for (auto& group : groups) {
            if (group.language != spoken.decoded) {
                group.texts = transcribe(engine, group.samples, spoken.decoded, window);
                group.language = spoken.decoded;
            }
            if (language->isFinal() && &group != &groups.back())
                group.samples = {};
        }
    }

    /// Whether decoding the last group again with a stretch of `length` keeps well ahead of the speech.
    bool canDecodeAgain(std::size_t length) const
    {
        constexpr double speechShare = 0.5;
        const auto group = double(groups.back().samples.size() + length) / second;
        return fittedCost && *fittedCost * 2 * group < speechShare * double(length) / second;
    }

    /// `window` is the one for the stretch alone; `joining`, whether it may be decoded with the stretches before it
    /// now.
    void decode(WhisperEngine& engine, std::span<const float> stretch, AudioWindow window, bool joining)
    {
        if (!SpeechStretches::isAudible(stretch))
            return;
        quietLevel = SpeechStretches::quietLevel(stretch);
        const auto& spoken = language->current();
        catchUp(engine, spoken, window);
        if (groups.empty() || groups.back().samples.size() + stretch.size() > SpeechStretches::longest)
            groups.push_back({{}, spoken.decoded, {}});
        auto& group = groups.back();
        const auto together = joining && !group.samples.empty() && !released && canDecodeAgain(stretch.size());
        group.samples.insert(group.samples.end(), stretch.begin(), stretch.end());
        if (together) {
            const auto started = std::chrono::steady_clock::now();
            if (auto texts = engine.transcribeUnless(
                    released, group.samples, spoken.decoded, request.decoding, AudioWindow::whole)) {
                noteCost(group.samples.size(), AudioWindow::whole, started);
                group.texts = std::move(*texts);
                return;
            }
        }
        // Given up at the release, the stretch alone gets the window of a short recording. Decoded alone, it still
        // joins the next stretch: a pause that lasted may end in more speech.
        group.texts += transcribe(engine, stretch, spoken.decoded, released ? AudioWindow::fitted : window);
    }

    /// The whole window is the most accurate, and twice the work: it is taken while it stays well ahead of the
    /// speech, which a busy machine or a large model may not allow.
    AudioWindow affordableWindow() const
    {
        constexpr double wholeWindowShare = 0.25;
        return fittedCost && *fittedCost * 2 < wholeWindowShare ? AudioWindow::whole : AudioWindow::fitted;
    }

    void decodeHeld(WhisperEngine& engine, AudioWindow window, bool joining)
    {
        decode(engine, std::span(pending).first(*held), window, joining);
        pending.erase(pending.begin(), pending.begin() + std::ptrdiff_t(*held));
        held.reset();
    }

    void advance(WhisperEngine& engine)
    {
        // A pause that goes on this long is most likely the end of the dictation.
        constexpr std::size_t longPause = second;
        // Only while nothing else waits: on a busy machine the detections must not fall behind the speech.
        if (waitingChunks == 0)
            language->detectWhenDue();
        while (true) {
            if (!held)
                held = SpeechStretches::nextCut(pending);
            if (!held)
                break;
            // Once the user speaks again, the release is at least that far off and the stretch has time for the whole
            // window; a release during the pause, or a pause that lasts, gets the window of a short recording, so
            // that the user never waits for more than its decoding.
            const auto after = std::span(pending).subspan(*held);
            if (SpeechStretches::isAudible(after))
                decodeHeld(engine, affordableWindow(), true);
            else if (after.size() >= longPause)
                decodeHeld(engine, AudioWindow::fitted, false);
            else
                break;
        }
    }

    std::optional<SpeechResult> finish(WhisperEngine& engine, std::chrono::steady_clock::time_point released)
    {
        if (failed || !decoder)
            return std::nullopt;
        const auto started = std::chrono::steady_clock::now();
        take(decoder->finish());
        if (heard == 0)
            return std::nullopt;
        const auto& spoken = language->choose();
        catchUp(engine, spoken, AudioWindow::fitted);
        const auto chosen = std::chrono::steady_clock::now();
        const auto tail = pending.size();
        if (held)
            decodeHeld(engine, AudioWindow::fitted, false);
        // After a stretch, what follows its cut may be only the fading end of its last word.
        if (!quietLevel || SpeechStretches::holdsSpeech(pending, *quietLevel))
            decode(engine, pending, AudioWindow::fitted, false);
        const auto milliseconds = [](auto duration) {
            return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
        };
        logger.debug("At the release: {} ms of earlier work, {} ms for the language and the stretches it changed, {} "
                     "ms for the last {} s",
            milliseconds(started - released), milliseconds(chosen - started),
            milliseconds(std::chrono::steady_clock::now() - chosen), double(tail) / second);
        QStringList texts;
        for (const auto& group : groups)
            texts += group.texts;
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
    m_state->released = true;
    return m_worker->run([state = m_state, engine = m_engine,
                             released = std::chrono::steady_clock::now()]() -> std::optional<SpeechResult> {
        try {
            return state->finish(*engine, released);
        } catch (const std::exception& error) {
            logger.warning("Recognition while speaking failed, the recording is decoded at its end: {}", error);
            return std::nullopt;
        }
    });
}

} // namespace vocto
