#include "VoctoKit/audio/AudioRecorder.h"
#include "VoctoKit/service/VoctoError.h"
#include "support/AudioProbe.h"
#include "support/FakeClock.h"
#include "support/FakeSoundServer.h"
#include "support/FullFolder.h"
#include "support/Testing.h"

#include <QDir>
#include <QFileInfo>

#include <mutex>

namespace vocto {
namespace {

using namespace std::chrono_literals;
using audioProbe::Container;
using testing::ElementsAre;
using testing::IsEmpty;

class AudioRecorderTest : public testing::Test {
protected:
    AudioRecorderTest() { qputenv("TMPDIR", temporary.path().toUtf8()); }
    ~AudioRecorderTest() override { qunsetenv("TMPDIR"); }

    QStringList recordings() const { return QDir(temporary.path()).entryList({"*.m4a"}, QDir::Files); }

    void start(std::optional<QString> microphoneID = std::nullopt)
    {
        await(recorder.startRecording(std::move(microphoneID)));
    }

    /// The chunks as one stream, collected from whatever thread sends them.
    QByteArray stream() const
    {
        const std::scoped_lock lock(mutex);
        return chunks;
    }

    void collectChunks()
    {
        recorder.onAudioChunk = [this](const QByteArray& chunk) {
            const std::scoped_lock lock(mutex);
            chunks += chunk;
            ++chunkCount;
        };
    }

    QTemporaryDir temporary;
    FakeSoundServer server;
    FakeClock clock;
    AudioRecorder recorder{server, clock};
    mutable std::mutex mutex;
    QByteArray chunks;
    int chunkCount = 0;
};

TEST_F(AudioRecorderTest, RecordsAnAacFileAndAStreamOfTheSameSound)
{
    collectChunks();
    start("usb-headset");
    EXPECT_TRUE(recorder.isRecording());
    EXPECT_TRUE(recorder.isStreamingActive());
    ASSERT_EQ(server.capture()->deviceID, "usb-headset");

    const auto file = QDir(temporary.path()).filePath(recordings().value(0));
    EXPECT_EQ(QFileInfo(file).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    server.speakTone(1.5, 0.1F);
    const auto recording = recorder.stopRecording();

    EXPECT_FALSE(recorder.isRecording());
    EXPECT_FALSE(recorder.isStreamingActive());
    EXPECT_THAT(recordings(), IsEmpty());
    ASSERT_TRUE(recording);
    const auto stored = audioProbe::probe(*recording);
    EXPECT_THAT(stored.container, HasText("mp4"));
    EXPECT_EQ(stored.codec, "aac");
    EXPECT_EQ(stored.profile, "LC");
    EXPECT_EQ(stored.sampleRate, 16000);
    EXPECT_EQ(stored.channels, 1);
    const auto streamed = audioProbe::probe(stream(), Container::adts);
    EXPECT_EQ(streamed.codec, "aac");
    EXPECT_EQ(streamed.profile, "LC");
    EXPECT_EQ(streamed.sampleRate, 16000);
    EXPECT_EQ(streamed.channels, 1);

    // Both hold the whole tone, its last samples included, at its loudness: the last packet is padded to 64 ms, and
    // the stream also carries the encoder's lead-in of one packet, which a file leaves out.
    const auto fromFile = audioProbe::decode(*recording);
    EXPECT_NEAR(double(fromFile.size()) / 16000, 1.5 + 0.032, 0.035);
    const auto fromStream = audioProbe::decode(stream(), Container::adts);
    EXPECT_NEAR(double(fromStream.size()) / 16000, 1.5 + 0.064, 0.07);
    for (const auto& decoded : {fromFile, fromStream})
        EXPECT_NEAR(audioProbe::rms(decoded), 0.1 / std::sqrt(2), 0.005);
}

TEST_F(AudioRecorderTest, EveryChunkIsOneAdtsFrame)
{
    collectChunks();
    start();
    server.speakTone(0.5, 0.2F);
    recorder.stopRecording();

    const auto all = stream();
    int frames = 0;
    for (qsizetype offset = 0; offset < all.size(); ++frames) {
        ASSERT_EQ(quint8(all[offset]), 0xFF);
        const int length =
            ((quint8(all[offset + 3]) & 3) << 11) | (quint8(all[offset + 4]) << 3) | (quint8(all[offset + 5]) >> 5);
        offset += length;
    }
    EXPECT_EQ(frames, chunkCount);
    EXPECT_GE(chunkCount, 8); // half a second is eight packets of 1024 samples
}

TEST_F(AudioRecorderTest, AnUnknownMicrophoneFallsBackToThePlainCaptureOfTheDefaultInput)
{
    collectChunks();
    const LogCapture log;
    start("unplugged-mic");

    EXPECT_TRUE(recorder.isRecording());
    EXPECT_FALSE(recorder.isStreamingActive());
    EXPECT_EQ(server.capture()->path, FakeSoundServer::Path::fallback);
    EXPECT_THAT(log.text(), HasText("unplugged-mic"));
    EXPECT_THAT(log.text(), HasText("Selected microphone not found"));

    server.speakTone(1, 0.1F);
    const auto recording = recorder.stopRecording();
    ASSERT_TRUE(recording);
    EXPECT_EQ(audioProbe::probe(*recording).sampleRate, 16000);
    EXPECT_NEAR(double(audioProbe::decode(*recording).size()) / 16000, 1, 0.1);
    EXPECT_TRUE(stream().isEmpty());
}

TEST_F(AudioRecorderTest, NoCaptureAtAllFailsClearlyAndLeavesNothingBehind)
{
    server.primaryFailure = std::make_exception_ptr(VoctoError::recordingFailed("Connection refused"));
    server.fallbackFailure =
        std::make_exception_ptr(VoctoError::recordingFailed("Could not reach the sound server: Connection refused"));

    EXPECT_EQ(failureOf([&] { start(); }), "Recording failed: Could not reach the sound server: Connection refused");
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(server.volume, 0.8F);
    EXPECT_THAT(recordings(), IsEmpty());
    EXPECT_FALSE(recorder.stopRecording());
}

TEST_F(AudioRecorderTest, AStopDuringTheStartEndsTheAttempt)
{
    server.holdStarts = true;
    auto starting = recorder.startRecording(std::nullopt);
    drainEvents();
    EXPECT_EQ(server.volume, 0.1F);

    EXPECT_FALSE(recorder.stopRecording());
    EXPECT_EQ(server.volume, 0.8F);
    server.finishStarting();
    await(std::move(starting));

    EXPECT_FALSE(recorder.isRecording());
    EXPECT_FALSE(server.isCapturing());
    EXPECT_EQ(server.captureCount(), 1U); // no fallback
    EXPECT_THAT(recordings(), IsEmpty());
    EXPECT_EQ(server.volume, 0.8F);
}

TEST_F(AudioRecorderTest, AStopDuringAFailingStartStartsNoFallback)
{
    server.holdStarts = true;
    server.primaryFailure = std::make_exception_ptr(VoctoError::recordingFailed("gone"));
    auto starting = recorder.startRecording(std::nullopt);
    drainEvents();
    recorder.stopRecording();
    server.finishStarting();

    EXPECT_NO_THROW(await(std::move(starting)));
    EXPECT_EQ(server.captureCount(), 0U);
    EXPECT_FALSE(recorder.isRecording());
}

TEST_F(AudioRecorderTest, TheOutputIsLoweredWhileRecordingButNeverRaised)
{
    struct Case {
        std::optional<float> before;
        std::optional<float> during;
    };
    for (const auto& [before, during] : {Case{0.8F, 0.1F}, Case{0.05F, 0.05F}, Case{0.1F, 0.1F}, Case{{}, {}}}) {
        server.volume = before;
        start();
        EXPECT_EQ(server.volume, during);
        recorder.stopRecording();
        EXPECT_EQ(server.volume, before);
    }
    EXPECT_THAT(server.volumesSet, ElementsAre(0.1F, 0.8F));
}

TEST_F(AudioRecorderTest, AVolumeThatCouldNotBeRestoredIsRestoredNextTime)
{
    start();
    server.volume.reset(); // the output went away
    recorder.stopRecording();

    server.volume = 0.1F;
    start();
    recorder.stopRecording();
    EXPECT_EQ(server.volume, 0.8F);
}

TEST_F(AudioRecorderTest, TheMaximumDurationIsReportedOnceAndTheCaptureGoesOn)
{
    int reached = 0;
    recorder.onMaxDurationReached = [&] { ++reached; };
    start();
    clock.advance(1859s);
    EXPECT_EQ(reached, 0);
    clock.advance(1s);
    EXPECT_EQ(reached, 1);
    clock.advance(1h);
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(recorder.isRecording());

    recorder.stopRecording();
    start();
    recorder.stopRecording();
    clock.advance(1h);
    EXPECT_EQ(reached, 1);
}

TEST_F(AudioRecorderTest, TheLevelFollowsTheMicrophoneAndDecidesWhetherThereWasSpeech)
{
    EXPECT_EQ(recorder.currentLevel(), 0);
    EXPECT_FALSE(recorder.hasAudioContent());

    start();
    EXPECT_EQ(recorder.currentLevel(), 0);
    // What was just said, however far the encoder is behind.
    server.speakTone(0.3, 0.01F);
    EXPECT_NEAR(recorder.currentLevel(), 0.24F * 0.707F, 0.02F);
    server.speakTone(0.3, 0.2F);
    EXPECT_EQ(recorder.currentLevel(), 1);
    recorder.stopRecording();
    EXPECT_TRUE(recorder.hasAudioContent());
    EXPECT_EQ(recorder.currentLevel(), 0);

    // A silent dictation, sampled as the overlay does.
    start();
    server.speakTone(1, 0.0001F);
    for (int frame = 0; frame < 60; ++frame)
        recorder.currentLevel();
    recorder.stopRecording();
    EXPECT_FALSE(recorder.hasAudioContent());
}

TEST_F(AudioRecorderTest, AMicrophoneUnpluggedMidwayKeepsWhatWasSaid)
{
    int interruptions = 0;
    recorder.onInterrupted = [&] { ++interruptions; };
    start();
    server.speakTone(1, 0.1F);
    server.unplug();
    ASSERT_TRUE(eventually([&] { return interruptions == 1; }));
    EXPECT_EQ(server.volume, 0.8F);

    const auto recording = recorder.stopRecording();
    ASSERT_TRUE(recording);
    EXPECT_NEAR(double(audioProbe::decode(*recording).size()) / 16000, 1, 0.1);
    EXPECT_EQ(server.volume, 0.8F);
    EXPECT_THAT(recordings(), IsEmpty());
}

TEST_F(AudioRecorderTest, AFullTemporaryFolderFailsTheStartClearly)
{
    {
        const FullFolder full(0);
        EXPECT_THAT(failureOf([&] { start(); }), HasText("Recording failed: Could not write"));
    }
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(server.volume, 0.8F);
    EXPECT_THAT(recordings(), IsEmpty());
}

TEST_F(AudioRecorderTest, AFolderThatFillsUpMidwayStillStreamsAndLeavesNothingBehind)
{
    collectChunks();
    std::optional<QByteArray> recording;
    {
        start();
        const FullFolder full(4096);
        server.speakTone(2, 0.1F);
        const LogCapture log;
        recording = recorder.stopRecording();
        EXPECT_THAT(log.text(), HasText("The recording could not be written"));
    }
    EXPECT_FALSE(recording);
    EXPECT_NEAR(double(audioProbe::decode(stream(), Container::adts).size()) / 16000, 2 + 0.064, 0.07);
    EXPECT_EQ(server.volume, 0.8F);
    EXPECT_THAT(recordings(), IsEmpty());
}

TEST_F(AudioRecorderTest, PausingHoldsTheCapture)
{
    start();
    recorder.pauseRecording();
    EXPECT_TRUE(recorder.isPaused());
    EXPECT_TRUE(server.capture()->paused);
    recorder.resumeRecording();
    EXPECT_FALSE(recorder.isPaused());
    EXPECT_FALSE(server.capture()->paused);
}

TEST_F(AudioRecorderTest, TwoRecordingsUseTwoFiles)
{
    start();
    const auto first = recordings();
    recorder.stopRecording();
    start();
    const auto second = recordings();
    recorder.stopRecording();

    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    EXPECT_NE(first, second);
    EXPECT_THAT(recordings(), IsEmpty());
    EXPECT_EQ(first[0].size(), 36 + 4);
}

} // namespace
} // namespace vocto
