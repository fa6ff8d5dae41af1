#include "VoctoLocal/speech/SpeechPipeline.h"
#include "VoctoKit/audio/AacEncoder.h"
#include "VoctoKit/audio/AdtsHeader.h"
#include "VoctoLocal/speech/AudioConverter.h"
#include "VoctoLocal/speech/DictionaryLogitsFilter.h"
#include "VoctoLocal/speech/LiveRecognition.h"
#include "VoctoLocal/speech/SpeechModelFile.h"
#include "VoctoLocal/speech/WhisperEngine.h"
#include "support/Models.h"
#include "support/Programs.h"
#include "support/Testing.h"
#include "support/WordErrorRate.h"

#include <QFile>

namespace vocto {
namespace {

using enum Language;

/// A model runs slowly on a machine that is busy with other work; only a hang should fail a test.
constexpr std::chrono::seconds modelLimit(540);

/// Human speech with what was said, from Debian's pocketsphinx-testdata.
struct Clip {
    QString file;
    QString words;
};

const QString clips = "/usr/share/pocketsphinx/test/data/librivox/sense_and_sensibility_01_austen_64kb-";

const std::vector<Clip>& spokenClips()
{
    static const std::vector<Clip> all{
        {clips + "0870.wav",
            "and Mr. John Dashwood had then leisure to consider how much there might be "
            "prudently in his power to do for them"},
        {clips + "0880.wav", "he was not an ill disposed young man"},
        {clips + "0890.wav", "unless to be rather cold hearted and rather selfish is to be ill disposed"},
        {clips + "0920.wav",
            "had he married a more amiable woman he might have been made still more respectable "
            "than he was"},
        {clips + "0930.wav", "he might even have been made amiable himself"},
    };
    return all;
}

class SpeechPipelineTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_modelPath = requireModel(speechModel);
        if (m_modelPath.isEmpty())
            return;
        m_pipeline = await(SpeechPipeline::load(m_modelPath), modelLimit);
    }

    SpeechResult transcribe(const QString& file, SpeechRequest request = {english, {}, {}})
    {
        return await(m_pipeline->transcribeFile(file, std::move(request)), modelLimit);
    }

    QString m_modelPath;
    std::shared_ptr<SpeechPipeline> m_pipeline;
    QTemporaryDir m_folder;
};

TEST_F(SpeechPipelineTest, RecognisesHumanSpeech)
{
    QString expected, heard;
    for (const auto& [file, words] : spokenClips()) {
        const auto result = transcribe(file);
        EXPECT_EQ(result.language, "en");
        EXPECT_FALSE(result.text.contains("  ")) << result.text.toStdString();
        expected += words + ' ';
        heard += result.text + ' ';
    }
    EXPECT_LT(wordErrorRate(expected, heard), 0.1) << heard.toStdString();
}

TEST_F(SpeechPipelineTest, KeepsTheWordsAtTheEdgesOfAudioLongerThanTheModelHears)
{
    std::vector<float> samples;
    QString expected;
    for (int round = 0; round < 2; ++round) {
        for (const auto& [file, words] : spokenClips()) {
            const auto clip = AudioConverter::loadSamples(file);
            samples.insert(samples.end(), clip.begin(), clip.end());
            expected += words + ' ';
        }
    }
    ASSERT_GT(samples.size(), 40U * AudioConverter::sampleRate);
    const auto heard = await(m_pipeline->transcribe(samples, {english, {}, {}}), modelLimit).text;
    EXPECT_LT(wordErrorRate(expected, heard), 0.1) << heard.toStdString();
}

/// The samples as the microphone's encoder streams them: ADTS frames one after the other.
QByteArray adtsStream(const std::vector<float>& samples)
{
    AacEncoder encoder(64000);
    QByteArray stream;
    const auto sink = [&](const AVPacket& packet) {
        const auto header = ADTSHeader::make(packet.size + ADTSHeader::size);
        stream.append(reinterpret_cast<const char*>(header.data()), ADTSHeader::size);
        stream.append(reinterpret_cast<const char*>(packet.data), packet.size);
    };
    encoder.encode(samples, sink);
    encoder.finish(sink);
    return stream;
}

TEST_F(SpeechPipelineTest, RecognisesLongSpeechWhileItIsSpokenWithoutRepeatingOrInventingSentences)
{
    // Nearly a minute of speech with the pauses of someone dictating.
    std::vector<float> samples;
    QString expected;
    const std::vector<float> pause(AudioConverter::sampleRate * 8 / 10, 0.001F);
    for (int round = 0; round < 2; ++round)
        for (const auto& [file, words] : spokenClips()) {
            if (round == 1 && file == spokenClips().front().file)
                continue;
            const auto clip = AudioConverter::loadSamples(file);
            samples.insert(samples.end(), clip.begin(), clip.end());
            samples.insert(samples.end(), pause.begin(), pause.end());
            expected += words + ' ';
        }
    ASSERT_GT(samples.size(), 40U * AudioConverter::sampleRate);
    const auto live = m_pipeline->listen({english, {}, {}});
    // However the stream was cut into messages.
    const auto stream = adtsStream(samples);
    for (qsizetype offset = 0; offset < stream.size(); offset += 500)
        live->hear(stream.mid(offset, 500));
    // The key goes up once all of it is heard, as on a machine that keeps up with the speech, so that the stretches
    // are decoded together too: the pipeline does one request after the other.
    await(m_pipeline->transcribe({}, {english, {}, {}}), modelLimit);
    const auto result = await(live->finish(), modelLimit);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->language, "en");
    EXPECT_LT(wordErrorRate(expected, result->text), 0.1) << result->text.toStdString();
    EXPECT_LE(result->text.split(' ').size(), expected.split(' ', Qt::SkipEmptyParts).size() + 3);
}

TEST_F(SpeechPipelineTest, KeepsEveryPhraseOnceWhateverThePausesBetweenThem)
{
    // A phrase that ends in a pause waits for the speech to go on, for the pause to last, or for the release.
    std::vector<float> samples;
    QString expected;
    for (const auto& [index, pauseSeconds] : std::vector<std::pair<int, double>>{{1, 1.5}, {2, 0.4}, {4, 0.5}}) {
        const auto clip = AudioConverter::loadSamples(spokenClips()[index].file);
        samples.insert(samples.end(), clip.begin(), clip.end());
        samples.insert(samples.end(), std::size_t(pauseSeconds * AudioConverter::sampleRate), 0.001F);
        expected += spokenClips()[index].words + ' ';
    }
    const auto live = m_pipeline->listen({english, {}, {}});
    const auto stream = adtsStream(samples);
    for (qsizetype offset = 0; offset < stream.size(); offset += 500)
        live->hear(stream.mid(offset, 500));
    const auto result = await(live->finish(), modelLimit);
    ASSERT_TRUE(result.has_value());
    EXPECT_LT(wordErrorRate(expected, result->text), 0.1) << result->text.toStdString();
    EXPECT_LE(result->text.split(' ').size(), expected.split(' ', Qt::SkipEmptyParts).size() + 2);
}

TEST_F(SpeechPipelineTest, ADecodingGivenUpOnTheWayLeavesNoTextAndTheEngineAsItWas)
{
    const auto& clip = spokenClips()[1];
    const auto samples = AudioConverter::loadSamples(clip.file);
    WhisperEngine engine(m_modelPath, SpeechPipeline::threadCount());
    std::atomic<bool> stop = true;
    EXPECT_EQ(engine.transcribeUnless(stop, samples, "en", {}, AudioWindow::whole), std::nullopt);
    stop = false;
    const auto texts = engine.transcribeUnless(stop, samples, "en", {}, AudioWindow::whole);
    ASSERT_TRUE(texts.has_value());
    EXPECT_LT(wordErrorRate(clip.words, texts->join(' ')), 0.2) << texts->join(' ').toStdString();
}

TEST_F(SpeechPipelineTest, ChoosesTheLanguageWhileTheUserSpeaks)
{
    const auto& clip = spokenClips().front();
    const auto live = m_pipeline->listen({automatic, {ukrainian, english}, {}});
    live->hear(adtsStream(AudioConverter::loadSamples(clip.file)));
    const auto result = await(live->finish(), modelLimit);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->language, "en");
    EXPECT_LT(wordErrorRate(clip.words, result->text), 0.2) << result->text.toStdString();
}

TEST_F(SpeechPipelineTest, LeavesTheRecordingToTheFileWhenNothingCouldBeHeard)
{
    EXPECT_EQ(await(m_pipeline->listen({english, {}, {}})->finish(), modelLimit), std::nullopt);
    const auto noise = m_pipeline->listen({english, {}, {}});
    noise->hear("no sound in here at all, just text that the decoder cannot read");
    EXPECT_EQ(await(noise->finish(), modelLimit), std::nullopt);
}

TEST_F(SpeechPipelineTest, RecognisesTheRecordingsOfTheMicrophone)
{
    // The recorder writes AAC in an MP4 container.
    const auto& clip = spokenClips().at(1);
    const auto recording = m_folder.filePath("recording.m4a");
    ASSERT_EQ(runProgram("ffmpeg",
                  {"-loglevel", "error", "-i", clip.file, "-c:a", "aac", "-b:a", "64k", "-ar", "16000", "-ac", "1",
                      recording})
                  .exitCode,
        0);
    EXPECT_LT(wordErrorRate(clip.words, transcribe(recording).text), 0.2);
}

TEST_F(SpeechPipelineTest, ChoosesAmongTheSelectedLanguagesOrLetsTheModelChoose)
{
    const auto& clip = spokenClips().at(2);
    const auto restricted = transcribe(clip.file, {automatic, {ukrainian, english}, {}});
    EXPECT_EQ(restricted.language, "en");
    EXPECT_LT(wordErrorRate(clip.words, restricted.text), 0.2);

    const auto free = transcribe(clip.file, {automatic, {}, {}});
    EXPECT_EQ(free.language, std::nullopt);
    EXPECT_LT(wordErrorRate(clip.words, free.text), 0.2);
}

TEST_F(SpeechPipelineTest, HearsNothingInSilenceOrAudioTooShortToDecode)
{
    const auto silence = transcribe(clips + "0880.wav"); // leaves the previous decoding in the engine
    ASSERT_FALSE(silence.text.isEmpty());
    const std::vector<float> blip(800, 0.1F);
    EXPECT_EQ(await(m_pipeline->transcribe(blip, {english, {}, {}}), modelLimit).text, "");
    const std::vector<float> quiet(3 * AudioConverter::sampleRate, 0.0F);
    const auto text = await(m_pipeline->transcribe(quiet, {english, {}, {}}), modelLimit).text;
    EXPECT_FALSE(text.contains('[') || text.contains('(')) << text.toStdString();
}

TEST_F(SpeechPipelineTest, RefusesAFileThatIsNoAudio)
{
    const auto path = m_folder.filePath("notes.m4a");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no sound here");
    file.close();
    EXPECT_THAT(failureOf([&] { transcribe(path); }), HasText("Could not read the audio file"));
}

TEST_F(SpeechPipelineTest, RefusesModelsThatAreMissingForeignOrCut)
{
    QFile model(m_modelPath);
    ASSERT_TRUE(model.open(QIODevice::ReadOnly));
    const auto header = model.read(200'000);
    const auto writeModel = [&](const QString& name, const QByteArray& contents) {
        QFile file(m_folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return file.fileName();
    };
    // Cut inside its last tensor, which the engine itself would load without a word.
    const auto nearlyWhole = m_folder.filePath("nearly-whole.bin");
    ASSERT_TRUE(QFile::copy(m_modelPath, nearlyWhole));
    ASSERT_TRUE(QFile::resize(nearlyWhole, QFileInfo(m_modelPath).size() - 1000));

    const std::vector<std::pair<QString, QString>> cases{
        {m_folder.filePath("absent.bin"), "does not exist"},
        {writeModel("text.bin", "just some text that is long enough"), "is not a speech model"},
        {writeModel("header.bin", header), "is damaged or incomplete"},
        {nearlyWhole, "is damaged or incomplete"},
    };
    for (const auto& [path, message] : cases)
        EXPECT_THAT(failureOf([&] { await(SpeechPipeline::load(path), modelLimit); }), HasText(message))
            << path.toStdString();
    EXPECT_NO_THROW(SpeechModelFile::verify(m_modelPath));
}

TEST_F(SpeechPipelineTest, ANameComesOutAsTheDictionarySpellsIt)
{
    // The model writes the name it hears as "John"; this user's is spelt "Jon".
    const auto& [file, words] = spokenClips().front();
    EXPECT_THAT(transcribe(file).text, HasText("Mr. John Dashwood"));
    const auto filter = std::make_shared<DictionaryLogitsFilter>(m_pipeline->tokenizer());
    filter->updateVocabulary({"Jon"});
    // Held weakly, as the model store holds it: the engine keeps its filter, and the filter's tokenizer the engine.
    m_pipeline->setLogitsFilter(
        [weakFilter = std::weak_ptr(filter)](std::span<const int> decoded, std::span<float> logits) {
            if (const auto filter = weakFilter.lock())
                filter->applyBoosts(logits, decoded);
        });
    const auto biased = transcribe(file).text;
    EXPECT_THAT(biased, HasText("Mr. Jon Dashwood"));
    EXPECT_LT(wordErrorRate(QString(words).replace("John", "Jon"), biased), 0.1) << biased.toStdString();
}

} // namespace
} // namespace vocto
