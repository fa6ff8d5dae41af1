#include "VoctoLocal/transcription/LocalTranscriptionBackend.h"

#include "VoctoKit/base/Files.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/data/DictionaryStore.h"
#include "VoctoLocal/speech/DictionaryLogitsFilter.h"
#include "VoctoLocal/speech/LiveRecognition.h"
#include "VoctoLocal/speech/SpeechPipeline.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace vocto {

namespace {

const Logger logger("local-stt");

/// The recording as a file, for as long as this lives.
class TemporaryRecording {
public:
    explicit TemporaryRecording(const QByteArray& audio)
        : m_path(QDir(QDir::tempPath()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + ".m4a"))
    {
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
            throw FileError("write", m_path, file.errorString());
        if (file.write(audio) != audio.size() || !file.flush()) {
            const auto reason = file.errorString();
            file.remove();
            throw FileError("write", m_path, reason);
        }
    }
    ~TemporaryRecording() { QFile::remove(m_path); }
    TemporaryRecording(const TemporaryRecording&) = delete;
    TemporaryRecording& operator=(const TemporaryRecording&) = delete;

    const QString& path() const { return m_path; }

private:
    QString m_path;
};

} // namespace

LocalTranscriptionError LocalTranscriptionError::modelNotLoaded()
{
    return LocalTranscriptionError(
        QString::fromUtf8("No local speech model is loaded. Download and activate a model in Settings → Models."));
}

LocalTranscriptionBackend::LocalTranscriptionBackend(
    const SpeechModelSource& models, std::function<WhisperSettings()> settings, const DictionaryStore* dictionary)
    : m_models(models)
    , m_settings(std::move(settings))
    , m_dictionary(dictionary)
{
}

void LocalTranscriptionBackend::refreshVocabulary() const
{
    const auto filter = m_models.dictionaryFilter();
    if (!filter)
        return;
    QStringList vocabulary;
    try {
        if (m_dictionary)
            vocabulary = m_dictionary->vocabulary();
    } catch (const std::exception&) {
        vocabulary.clear(); // an unreadable dictionary biases nothing
    }
    filter->updateVocabulary(vocabulary);
}

SpeechRequest LocalTranscriptionBackend::requestFor(Languages languages, Language mainLanguage) const
{
    return {mainLanguage, std::move(languages), localDecoding(m_models.activeSpeechModelId(), m_settings())};
}

std::function<void(QByteArray chunk)> LocalTranscriptionBackend::listen(Languages languages, Language mainLanguage)
{
    m_live.reset();
    m_livePipeline = m_models.loadedSpeechPipeline();
    if (!m_livePipeline)
        return {};
    refreshVocabulary();
    m_live = m_livePipeline->listen(requestFor(std::move(languages), mainLanguage));
    return [live = m_live](QByteArray chunk) { live->hear(std::move(chunk)); };
}

Task<TranscriptionResult> LocalTranscriptionBackend::transcribe(
    QByteArray audioData, Languages languages, Language mainLanguage)
{
    const auto pipeline = m_models.loadedSpeechPipeline();
    if (!pipeline)
        throw LocalTranscriptionError::modelNotLoaded();
    QElapsedTimer elapsed;
    elapsed.start();
    const auto live = std::exchange(m_live, nullptr);
    std::optional<SpeechResult> result;
    // What was heard while recording counts only when the same model is still active.
    if (live && std::exchange(m_livePipeline, nullptr) == pipeline)
        result = co_await live->finish();
    const auto heardWhileSpeaking = result.has_value();
    if (!result) {
        refreshVocabulary();
        const TemporaryRecording recording(audioData);
        result = co_await pipeline->transcribeFile(recording.path(), requestFor(std::move(languages), mainLanguage));
    }
    logger.info("Whisper decoding lang={} task={} quant={} heard_while_speaking={}",
        result->language.value_or("auto-detect"), m_settings().task, isQuantizedModel(m_models.activeSpeechModelId()),
        heardWhileSpeaking);
    const auto latency = elapsed.elapsed();
    logger.debug("Local transcription in {}ms: {}", latency, Private(result->text.left(80)));
    co_return TranscriptionResult{result->text, result->text, latency, result->language};
}

} // namespace vocto
