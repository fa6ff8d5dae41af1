#include "VoctoLocal/transcription/LocalTranscriptionBackend.h"
#include "VoctoLocal/speech/DictionaryLogitsFilter.h"
#include "VoctoLocal/speech/SpeechPipeline.h"
#include "support/Models.h"
#include "support/Programs.h"
#include "support/TestData.h"
#include "support/Testing.h"
#include "support/WordErrorRate.h"

#include <QDir>
#include <QFile>

namespace vocto {
namespace {

using enum Language;

/// A model runs slowly on a machine that is busy with other work; only a hang should fail a test.
constexpr std::chrono::seconds modelLimit(540);

class FakeModels final : public SpeechModelSource {
public:
    std::shared_ptr<SpeechPipeline> loadedSpeechPipeline() const override { return pipeline; }
    QString activeSpeechModelId() const override { return pipeline ? "openai_whisper-base" : QString(); }
    std::shared_ptr<DictionaryLogitsFilter> dictionaryFilter() const override { return filter; }

    std::shared_ptr<SpeechPipeline> pipeline;
    std::shared_ptr<DictionaryLogitsFilter> filter;
};

const QString clip = "/usr/share/pocketsphinx/test/data/librivox/sense_and_sensibility_01_austen_64kb-0930.wav";
const QString clipWords = "he might even have been made amiable himself";

class LocalTranscriptionBackendTest : public testing::Test {
protected:
    void SetUp() override { qputenv("TMPDIR", m_temporary.path().toUtf8()); }
    void TearDown() override { qunsetenv("TMPDIR"); }

    void loadModel()
    {
        const auto path = requireModel(speechModel);
        if (path.isEmpty())
            return;
        m_models.pipeline = await(SpeechPipeline::load(path), modelLimit);
        m_models.filter = std::make_shared<DictionaryLogitsFilter>(m_models.pipeline->tokenizer());
    }

    QByteArray recording() const
    {
        const auto path = m_work.filePath("recording.m4a");
        EXPECT_EQ(runProgram("ffmpeg",
                      {"-loglevel", "error", "-y", "-i", clip, "-c:a", "aac", "-b:a", "64k", "-ar", "16000", "-ac", "1",
                          path})
                      .exitCode,
            0);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    /// The recording as the microphone streams it, in ADTS frames.
    QByteArray stream() const
    {
        const auto path = m_work.filePath("recording.aac");
        EXPECT_EQ(runProgram("ffmpeg",
                      {"-loglevel", "error", "-y", "-i", clip, "-c:a", "aac", "-b:a", "64k", "-ar", "16000", "-ac", "1",
                          "-f", "adts", path})
                      .exitCode,
            0);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QStringList leftBehind() const { return QDir(m_temporary.path()).entryList(QDir::Files); }

    QTemporaryDir m_temporary, m_work;
    TestData m_data;
    FakeModels m_models;
    LocalTranscriptionBackend m_backend{m_models, [] { return WhisperSettings{}; }, &m_data.dictionary};
};

TEST_F(LocalTranscriptionBackendTest, WithoutAModelSaysHowToGetOne)
{
    EXPECT_EQ(failureOf([&] { await(m_backend.transcribe("audio", {english}, english), modelLimit); }),
        QString::fromUtf8("No local speech model is loaded. Download and activate a model in Settings → Models."));
    EXPECT_THAT(leftBehind(), testing::IsEmpty());
}

TEST_F(LocalTranscriptionBackendTest, TranscribesTheRecordingWithTheDictionaryAndLeavesNoFile)
{
    loadModel();
    if (!m_models.pipeline)
        return;
    m_data.dictionary.insert({.text = "Dashwood"});
    const auto result = await(m_backend.transcribe(recording(), {ukrainian, english}, english), modelLimit);
    EXPECT_EQ(result.detectedLanguage, "en");
    EXPECT_EQ(result.formattedText, result.rawText);
    EXPECT_LT(wordErrorRate(clipWords, result.rawText), 0.2) << result.rawText.toStdString();
    EXPECT_EQ(m_models.filter->rebuildCount(), 1);
    EXPECT_THAT(leftBehind(), testing::IsEmpty());
}

TEST_F(LocalTranscriptionBackendTest, ARecordingThatIsNoAudioFailsAndLeavesNoFile)
{
    loadModel();
    if (!m_models.pipeline)
        return;
    EXPECT_THAT(failureOf([&] { await(m_backend.transcribe("not sound at all", {}, automatic), modelLimit); }),
        HasText("Could not read the audio file"));
    EXPECT_THAT(leftBehind(), testing::IsEmpty());
}

TEST_F(LocalTranscriptionBackendTest, HearsTheRecordingWhileItIsMadeAndOtherwiseDecodesTheFile)
{
    loadModel();
    if (!m_models.pipeline)
        return;
    const auto hear = m_backend.listen({english}, english);
    ASSERT_TRUE(hear);
    const auto chunks = stream();
    for (qsizetype offset = 0; offset < chunks.size(); offset += 300)
        hear(chunks.mid(offset, 300));
    // The file is not read when the chunks were heard.
    const auto heard = await(m_backend.transcribe("not audio", {english}, english), modelLimit);
    EXPECT_LT(wordErrorRate(clipWords, heard.rawText), 0.2) << heard.rawText.toStdString();
    EXPECT_EQ(heard.detectedLanguage, "en");

    // A capture that sent no chunks leaves the file to be decoded.
    ASSERT_TRUE(m_backend.listen({english}, english));
    const auto decoded = await(m_backend.transcribe(recording(), {english}, english), modelLimit);
    EXPECT_LT(wordErrorRate(clipWords, decoded.rawText), 0.2) << decoded.rawText.toStdString();
    EXPECT_THAT(leftBehind(), testing::IsEmpty());
}

} // namespace
} // namespace vocto
