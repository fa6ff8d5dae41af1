#include "VoctoLocal/speech/SpeechPipeline.h"

#include "VoctoLocal/Processor.h"
#include "VoctoLocal/speech/AudioConverter.h"
#include "VoctoLocal/speech/SpeechText.h"

namespace vocto {

namespace {

constexpr int mostThreads = 8;
/// The engine refuses anything shorter, and would decode what it heard before instead.
constexpr std::size_t fewestSamples = AudioConverter::sampleRate / 10;

SpeechResult recognise(WhisperEngine& engine, const std::vector<float>& samples, const SpeechRequest& request)
{
    if (samples.size() < fewestSamples)
        return {};
    const auto language =
        chooseLanguage(request.mainLanguage, request.languages, [&] { return engine.detectLanguage(samples); });
    return {speechText(engine.transcribe(samples, language, request.decoding)), language};
}

} // namespace

SpeechPipeline::SpeechPipeline(QString modelPath)
    : m_modelPath(std::move(modelPath))
{
}

int SpeechPipeline::threadCount()
{
    return std::min(physicalCoreCount(), mostThreads);
}

Task<std::shared_ptr<SpeechPipeline>> SpeechPipeline::load(QString modelPath)
{
    std::shared_ptr<SpeechPipeline> pipeline(new SpeechPipeline(modelPath));
    pipeline->m_engine = co_await pipeline->m_worker.run(
        [modelPath] { return std::make_shared<WhisperEngine>(modelPath, threadCount()); });
    co_return pipeline;
}

Task<SpeechResult> SpeechPipeline::transcribe(std::vector<float> samples, SpeechRequest request)
{
    return m_worker.run([engine = m_engine, samples = std::move(samples), request = std::move(request)] {
        return recognise(*engine, samples, request);
    });
}

Task<SpeechResult> SpeechPipeline::transcribeFile(QString audioPath, SpeechRequest request)
{
    return m_worker.run([engine = m_engine, audioPath = std::move(audioPath), request = std::move(request)] {
        return recognise(*engine, AudioConverter::loadSamples(audioPath), request);
    });
}

std::function<std::vector<int>(const QString&)> SpeechPipeline::tokenizer() const
{
    return [engine = m_engine](const QString& text) { return engine->tokenize(text); };
}

void SpeechPipeline::setLogitsFilter(LogitsFilter filter)
{
    m_worker.enqueue(
        [engine = m_engine, filter = std::move(filter)]() mutable { engine->setLogitsFilter(std::move(filter)); });
}

} // namespace vocto
