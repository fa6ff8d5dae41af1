#include "transcription/PipelineTranscriber.h"

#include "server/Http.h"

#include "VoctoKit/audio/AudioGate.h"
#include "VoctoLocal/speech/AudioConverter.h"
#include "VoctoLocal/speech/LiveRecognition.h"

#include <QDir>
#include <QTemporaryFile>

namespace vocto::local {

namespace {

SpeechRequest speechRequestOf(const TranscriptionRequest& request)
{
    SpeechRequest speech;
    speech.mainLanguage = languageForCode(request.mainLanguage).value_or(Language::automatic);
    for (const auto& code : request.languages)
        if (const auto language = languageForCode(code))
            speech.languages.push_back(*language);
    return speech;
}

/// The recording as a file for the decoder, readable by this user only and removed with the object.
std::unique_ptr<QTemporaryFile> recordingFile(const TranscriptionRequest& request)
{
    const auto suffix = request.container == TranscriptionRequest::Container::adts ? ".aac" : ".m4a";
    auto file = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QString("vocto-recording-XXXXXX") + suffix));
    if (!file->open() || file->write(request.audio) != request.audio.size() || !file->flush())
        throw ApiError(507, "storage_full", "The recording could not be written to the temporary folder.");
    file->close();
    return file;
}

ApiError noSpeech()
{
    return {422, "no_speech", "No speech was recognised in the recording."};
}

/// Whether any sample is loud enough to be heard: the model makes up words for silence.
bool isAudible(const std::vector<float>& samples)
{
    const auto threshold = AudioGate::Thresholds::standard().silenceAmplitude;
    return std::ranges::any_of(samples, [&](float sample) { return std::abs(sample) >= threshold; });
}

class LivePipelineTranscript final : public LiveTranscript {
public:
    LivePipelineTranscript(PipelineTranscriber& transcriber, std::shared_ptr<LiveRecognition> live,
        std::optional<PipelineTranscriber::Slowdown> slowdown)
        : m_transcriber(transcriber)
        , m_live(std::move(live))
        , m_slowdown(slowdown)
        , m_start(slowdown ? slowdown->clock->monotonic() : Duration{})
    {
    }

    void hear(const QByteArray& chunk) override { m_live->hear(chunk); }

    Task<Transcript> finish(TranscriptionRequest request) override
    {
        const auto slowdown = m_slowdown;
        const auto start = m_start;
        const auto length = slowdown ? slowdown->clock->monotonic() - start : Duration{};
        const auto result = co_await m_live->finish();
        if (slowdown)
            co_await slowdown->awaitPace(start, length);
        if (!result)
            co_return co_await m_transcriber.transcribe(std::move(request));
        if (result->text.trimmed().isEmpty())
            throw noSpeech();
        co_return Transcript{result->text, PipelineTranscriber::provider};
    }

private:
    PipelineTranscriber& m_transcriber;
    std::shared_ptr<LiveRecognition> m_live;
    std::optional<PipelineTranscriber::Slowdown> m_slowdown;
    Duration m_start;
};

} // namespace

Task<std::unique_ptr<PipelineTranscriber>> PipelineTranscriber::load(QString modelPath)
{
    auto pipeline = co_await SpeechPipeline::load(std::move(modelPath));
    co_return std::unique_ptr<PipelineTranscriber>(new PipelineTranscriber(std::move(pipeline)));
}

PipelineTranscriber::PipelineTranscriber(std::shared_ptr<SpeechPipeline> pipeline)
    : m_pipeline(std::move(pipeline))
{
}

void PipelineTranscriber::slowDown(Clock& clock, double factor)
{
    m_slowdown = Slowdown{&clock, factor};
}

Task<> PipelineTranscriber::Slowdown::awaitPace(Duration start, Duration recording) const
{
    const auto due = start + Duration(qint64(factor * double(recording.count())));
    if (const auto now = clock->monotonic(); due > now)
        co_await clock->sleep(due - now);
}

Task<Transcript> PipelineTranscriber::transcribe(TranscriptionRequest request)
{
    const auto slowdown = m_slowdown;
    const auto started = slowdown ? slowdown->clock->monotonic() : Duration{};
    const auto file = recordingFile(request);
    const auto pipeline = m_pipeline;
    std::vector<float> samples;
    try {
        samples = co_await m_decoder.run([path = file->fileName()] { return AudioConverter::loadSamples(path); });
    } catch (const AudioConverterError& error) {
        throw ApiError(422, "unreadable_audio", messageOf(error));
    }
    if (!isAudible(samples))
        throw noSpeech();
    const Duration recording(qint64(double(samples.size()) / 16.0));
    const auto result = co_await pipeline->transcribe(std::move(samples), speechRequestOf(request));
    if (slowdown)
        co_await slowdown->awaitPace(started, recording);
    if (result.text.trimmed().isEmpty())
        throw noSpeech();
    co_return Transcript{result.text, provider};
}

} // namespace vocto::local

namespace vocto::local {

std::unique_ptr<LiveTranscript> PipelineTranscriber::listen(const TranscriptionRequest& request)
{
    return std::make_unique<LivePipelineTranscript>(*this, m_pipeline->listen(speechRequestOf(request)), m_slowdown);
}

} // namespace vocto::local
