#include "VoctoLocal/speech/SpeechPipeline.h"

#include "VoctoLocal/Processor.h"
#include "VoctoLocal/speech/AudioConverter.h"
#include "VoctoLocal/speech/LiveRecognition.h"
#include "VoctoLocal/speech/SpeechStretches.h"
#include "VoctoLocal/speech/SpeechText.h"

namespace vocto {

namespace {

constexpr int mostThreads = 8;
/// The engine refuses anything shorter, and would decode what it heard before instead.
constexpr std::size_t fewestSamples = AudioConverter::sampleRate / 10;

/// Audio that fits in one window of the model is decoded in one go.
constexpr std::size_t windowSamples = 30 * AudioConverter::sampleRate;

SpeechResult recognise(WhisperEngine& engine, const std::vector<float>& samples, const SpeechRequest& request)
{
    if (samples.size() < fewestSamples)
        return {};
    if (samples.size() <= windowSamples) {
        const auto language =
            chooseLanguage(request.mainLanguage, request.languages, [&] { return engine.detectLanguage(samples); });
        return {speechText(engine.transcribe(samples, language, request.decoding)), language};
    }
    // Longer audio goes stretch by stretch, each on its own and in one language: decoded window after window with
    // the text before as context, the model repeated and invented sentences.
    const auto language = spokenLanguage(
        request, isoCode(request.mainLanguage) ? LanguageProbabilities{} : engine.detectLanguage(samples));
    QStringList texts;
    for (const auto stretch : SpeechStretches::split(samples))
        if (stretch.size() >= fewestSamples && SpeechStretches::isAudible(stretch))
            texts.append(engine.transcribe(stretch, language.decoded, request.decoding, AudioWindow::whole));
    return {speechText(texts), language.reported};
}

} // namespace

SpokenLanguage spokenLanguage(const SpeechRequest& request, const LanguageProbabilities& detected)
{
    if (const auto chosen = chooseLanguage(request.mainLanguage, request.languages, [&] { return detected; }))
        return {chosen, chosen};
    if (detected.empty())
        return {};
    const auto likeliest = std::ranges::max_element(
        detected, [](const auto& first, const auto& second) { return first.second < second.second; });
    return {likeliest->first, std::nullopt};
}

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
    pipeline->m_engine = co_await pipeline->m_worker->run(
        [modelPath] { return std::make_shared<WhisperEngine>(modelPath, threadCount()); });
    co_return pipeline;
}

Task<SpeechResult> SpeechPipeline::transcribe(std::vector<float> samples, SpeechRequest request)
{
    return m_worker->run([engine = m_engine, samples = std::move(samples), request = std::move(request)] {
        return recognise(*engine, samples, request);
    });
}

Task<SpeechResult> SpeechPipeline::transcribeFile(QString audioPath, SpeechRequest request)
{
    return m_worker->run([engine = m_engine, audioPath = std::move(audioPath), request = std::move(request)] {
        return recognise(*engine, AudioConverter::loadSamples(audioPath), request);
    });
}

std::shared_ptr<LiveRecognition> SpeechPipeline::listen(SpeechRequest request)
{
    return std::shared_ptr<LiveRecognition>(new LiveRecognition(m_worker, m_engine, std::move(request)));
}

std::function<std::vector<int>(const QString&)> SpeechPipeline::tokenizer() const
{
    return [engine = m_engine](const QString& text) { return engine->tokenize(text); };
}

void SpeechPipeline::setLogitsFilter(LogitsFilter filter)
{
    m_worker->enqueue(
        [engine = m_engine, filter = std::move(filter)]() mutable { engine->setLogitsFilter(std::move(filter)); });
}

} // namespace vocto
