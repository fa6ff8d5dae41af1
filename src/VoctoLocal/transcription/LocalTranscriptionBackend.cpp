#include "VoctoLocal/transcription/LocalTranscriptionBackend.h"

#include "VoctoKit/base/Files.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/data/DictionaryStore.h"
#include "VoctoLocal/speech/DictionaryLogitsFilter.h"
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

Task<TranscriptionResult> LocalTranscriptionBackend::transcribe(
    QByteArray audioData, Languages languages, Language mainLanguage)
{
    const auto pipeline = m_models.loadedSpeechPipeline();
    if (!pipeline)
        throw LocalTranscriptionError::modelNotLoaded();
    refreshVocabulary();
    QElapsedTimer elapsed;
    elapsed.start();
    const TemporaryRecording recording(audioData);
    const auto modelId = m_models.activeSpeechModelId();
    const auto settings = m_settings();
    const SpeechRequest request{mainLanguage, std::move(languages), localDecoding(modelId, settings)};
    const auto result = co_await pipeline->transcribeFile(recording.path(), request);
    logger.info("Whisper decoding lang={} task={} quant={}", result.language.value_or("auto-detect"), settings.task,
        isQuantizedModel(modelId));
    const auto latency = elapsed.elapsed();
    logger.debug("Local transcription in {}ms: {}", latency, Private(result.text.left(80)));
    co_return TranscriptionResult{result.text, result.text, latency, result.language};
}

} // namespace vocto
