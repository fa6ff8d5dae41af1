#pragma once

#include "VoctoKit/base/Async.h"
#include "VoctoKit/base/SerialWorker.h"
#include "VoctoKit/data/Language.h"
#include "VoctoLocal/speech/LanguageChoice.h"
#include "VoctoLocal/speech/SpeechDecoding.h"
#include "VoctoLocal/speech/WhisperEngine.h"

#include <memory>
#include <vector>

namespace vocto {

struct SpeechRequest {
    /// Decoding is fixed to it unless it is `automatic`; then the likeliest of `languages` is taken, and without
    /// any the likeliest of all.
    Language mainLanguage = Language::automatic;
    Languages languages;
    SpeechDecoding decoding;
};

struct SpeechResult {
    /// Only words: no tokens of the model, no remarks on the sound; empty when nobody spoke.
    QString text;
    /// The code that decoding was fixed to by the main or the selected languages; none when the model chose.
    std::optional<QString> language;
};

/// The language that decoding is fixed to, and the one that the result reports.
struct SpokenLanguage {
    /// None leaves the choice to the model.
    std::optional<QString> decoded;
    std::optional<QString> reported;
};

/// The main language when one is set, else the likeliest of the selected ones, else the likeliest of all that
/// were detected, which the result does not report as chosen.
SpokenLanguage spokenLanguage(const SpeechRequest& request, const LanguageProbabilities& detected);

class LiveRecognition;

/// A speech model at work: it loads, detects the language and decodes on a thread of its own, one request after the
/// other, so that the main thread never waits for it. Failures are `Error`s: `SpeechModelError` for the model,
/// `AudioConverterError` for an audio file.
///
///     const auto pipeline = co_await SpeechPipeline::load(path);
///     const auto result = co_await pipeline->transcribeFile(recording, {Language::automatic, {Language::english}});
class SpeechPipeline {
public:
    /// Checks the model file before it loads it.
    static Task<std::shared_ptr<SpeechPipeline>> load(QString modelPath);

    const QString& modelPath() const { return m_modelPath; }

    /// Mono samples at 16 kHz.
    Task<SpeechResult> transcribe(std::vector<float> samples, SpeechRequest request);
    /// Any audio file that FFmpeg reads; it is decoded on the pipeline's thread too.
    Task<SpeechResult> transcribeFile(QString audioPath, SpeechRequest request);
    /// A recording that is recognised while it is made, from its chunks.
    std::shared_ptr<LiveRecognition> listen(SpeechRequest request);

    /// The model's tokens for a text, as the decoder would write it. Any thread may call it, during a decoding too.
    std::function<std::vector<int>(const QString&)> tokenizer() const;
    /// Used by every decoding that starts after this call; an empty filter removes it.
    void setLogitsFilter(LogitsFilter filter);

    /// Every physical core up to eight: more threads than that slowed the decoder down.
    static int threadCount();

private:
    explicit SpeechPipeline(QString modelPath);

    QString m_modelPath;
    std::shared_ptr<WhisperEngine> m_engine;
    /// Shared with the live recognitions, which may outlive the pipeline.
    std::shared_ptr<SerialWorker> m_worker = std::make_shared<SerialWorker>();
};

} // namespace vocto
