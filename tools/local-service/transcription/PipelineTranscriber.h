#pragma once

#include "transcription/Transcriber.h"

#include "VoctoKit/base/Clock.h"
#include "VoctoKit/base/SerialWorker.h"
#include "VoctoLocal/speech/SpeechPipeline.h"

namespace vocto::local {

/// Transcribes with a Whisper model on this computer, the same pipeline as the application's own.
class PipelineTranscriber final : public Transcriber {
public:
    /// The provider that answers name.
    static constexpr auto provider = "local";

    /// Checks and loads the model; a `SpeechModelError` when it cannot.
    static Task<std::unique_ptr<PipelineTranscriber>> load(QString modelPath);

    bool isReady() const override { return true; }
    Task<Transcript> transcribe(TranscriptionRequest request) override;
    /// Decodes each finished stretch of speech as it streams in, so that only the last one is left at its end.
    std::unique_ptr<LiveTranscript> listen(const TranscriptionRequest& request) override;

    /// Makes each transcription take at least `factor` times the recording's length on that clock, as a service
    /// that recognises slower than real time would: for trying out how clients wait. A streamed recording's length
    /// is the time from its start to its end.
    void slowDown(Clock& clock, double factor);

    struct Slowdown {
        Clock* clock;
        double factor;

        /// Waits until `factor` times the recording's length has passed since `start`.
        Task<> awaitPace(Duration start, Duration recording) const;
    };

private:
    explicit PipelineTranscriber(std::shared_ptr<SpeechPipeline> pipeline);

    std::shared_ptr<SpeechPipeline> m_pipeline;
    /// Decodes recordings off the main thread, beside the pipeline's own thread.
    SerialWorker m_decoder;
    std::optional<Slowdown> m_slowdown;
};

} // namespace vocto::local
