#pragma once

#include "VoctoKit/base/Error.h"
#include "VoctoKit/dictation/TranscriptionBackend.h"
#include "VoctoLocal/transcription/LocalDecoding.h"

#include <functional>
#include <memory>

namespace vocto {

class DictionaryLogitsFilter;
class DictionaryStore;
class LiveRecognition;
class SpeechPipeline;
struct SpeechRequest;

class LocalTranscriptionError : public Error {
public:
    using Error::Error;

    static LocalTranscriptionError modelNotLoaded();
};

/// What on-device transcription needs of the model store.
class SpeechModelSource {
public:
    virtual ~SpeechModelSource() = default;

    /// None while no speech model is active.
    virtual std::shared_ptr<SpeechPipeline> loadedSpeechPipeline() const = 0;
    /// Empty while no speech model is active.
    virtual QString activeSpeechModelId() const = 0;
    /// The active model's dictionary bias, if it has one.
    virtual std::shared_ptr<DictionaryLogitsFilter> dictionaryFilter() const = 0;
};

/// Recognition on this machine with the active speech model, biased towards the dictionary's words.
class LocalTranscriptionBackend final : public TranscriptionBackend {
public:
    /// `dictionary` may be null: then there is no vocabulary.
    LocalTranscriptionBackend(
        const SpeechModelSource& models, std::function<WhisperSettings()> settings, const DictionaryStore* dictionary);

    bool isLocal() const override { return true; }
    /// The recording goes through a file of this user's alone in the temporary folder, removed whatever happens.
    Task<TranscriptionResult> transcribe(QByteArray audioData, Languages languages, Language mainLanguage) override;
    /// Decodes each finished stretch of speech while the user speaks; the file is decoded only when that failed.
    std::function<void(QByteArray chunk)> listen(Languages languages, Language mainLanguage) override;

private:
    void refreshVocabulary() const;
    SpeechRequest requestFor(Languages languages, Language mainLanguage) const;

    const SpeechModelSource& m_models;
    std::function<WhisperSettings()> m_settings;
    const DictionaryStore* m_dictionary;
    /// The recording being heard, with the pipeline that hears it.
    std::shared_ptr<LiveRecognition> m_live;
    std::shared_ptr<SpeechPipeline> m_livePipeline;
};

} // namespace vocto
