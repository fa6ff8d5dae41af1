#pragma once

#include "VoctoLocal/speech/LanguageChoice.h"
#include "VoctoLocal/speech/SpeechDecoding.h"

#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <span>

struct whisper_context;
struct whisper_state;

namespace vocto {

/// Changes the scores of the next token, given the tokens decoded so far.
using LogitsFilter = std::function<void(std::span<const int> decoded, std::span<float> logits)>;

/// How much of the model's 30-second window the audio is encoded in.
enum class AudioWindow {
    /// Half of it for short audio and the models measured on it: twice as fast, a little less accurate.
    fitted,
    whole,
};

/// One loaded speech model. It blocks and is not thread-safe: the speech pipeline calls it from its worker.
class WhisperEngine {
public:
    /// Throws `SpeechModelError`.
    WhisperEngine(const QString& modelPath, int threads);
    ~WhisperEngine();
    WhisperEngine(const WhisperEngine&) = delete;
    WhisperEngine& operator=(const WhisperEngine&) = delete;

    /// From the first 30 seconds, over the whole window: a shorter one chose wrong languages more often.
    LanguageProbabilities detectLanguage(std::span<const float> samples);

    /// The texts of the decoded segments, without the model's own tokens. Without a language the likeliest of
    /// all is taken. Throws `Error`.
    QStringList transcribe(std::span<const float> samples, const std::optional<QString>& language,
        const SpeechDecoding& decoding, AudioWindow window = AudioWindow::fitted);
    /// The same, given up as soon as `stop` is set: none then.
    std::optional<QStringList> transcribeUnless(const std::atomic<bool>& stop, std::span<const float> samples,
        const std::optional<QString>& language, const SpeechDecoding& decoding, AudioWindow window);

    /// Reads only the vocabulary, so it needs no lock against a decoding.
    std::vector<int> tokenize(const QString& text) const;
    void setLogitsFilter(LogitsFilter filter);

private:
    int audioContext(std::size_t sampleCount, AudioWindow window) const;
    QString likeliestLanguage(std::span<const float> samples);
    QStringList segmentTexts() const;
    /// False when `stop` was set on the way.
    bool decode(std::span<const float> samples, const std::optional<QString>& language, const SpeechDecoding& decoding,
        AudioWindow window, const std::atomic<bool>* stop);

    struct ContextDeleter {
        void operator()(whisper_context* context) const;
    };
    struct StateDeleter {
        void operator()(whisper_state* state) const;
    };

    int m_threads;
    std::unique_ptr<whisper_context, ContextDeleter> m_context;
    std::unique_ptr<whisper_state, StateDeleter> m_state;
    /// Detection encodes at the size of its state's previous decoding, so it keeps a state of its own that never
    /// decodes and so encodes the whole window.
    std::unique_ptr<whisper_state, StateDeleter> m_detectionState;
    LogitsFilter m_logitsFilter;
};

} // namespace vocto
