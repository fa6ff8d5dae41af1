#include "EngineRig.h"

#include "VoctoKit/service/VoctoError.h"
#include "support/FullFolder.h"

namespace vocto {
namespace {

class RecordingStartStopTest : public testing::Test {
protected:
    EngineRig rig;
    VoctoEngine& engine = rig.engine;
};

TEST_F(RecordingStartStopTest, ASignedOutStartTouchesNothing)
{
    rig.auth.clearSession();
    await(engine.startRecording());
    EXPECT_EQ(engine.error(), "Sign in required");
    EXPECT_EQ(engine.state(), VoctoState::idle);
    EXPECT_EQ(rig.sound.captureCount(), 0U);
}

struct Rejection {
    const char* name;
    double seconds;
    float amplitude;
    const char* message;
};

class Rejections : public RecordingStartStopTest, public testing::WithParamInterface<Rejection> {};

TEST_P(Rejections, EndIdleWithTheMicrophoneClosedAndNothingSent)
{
    rig.dictate(GetParam().seconds, GetParam().amplitude);
    EXPECT_EQ(engine.state(), VoctoState::idle);
    EXPECT_EQ(engine.error(), GetParam().message);
    EXPECT_FALSE(rig.sound.isCapturing());
    EXPECT_TRUE(QDir(rig.temporary.path()).isEmpty());
    drainEvents();
    EXPECT_TRUE(rig.peer.requestsTo("/v1/transcribe").empty());
}

INSTANTIATE_TEST_SUITE_P(RecordingStartStop, Rejections,
    testing::Values(Rejection{"TooShort", 0.3, 0.3F, "Recording too short (0.3s). Hold the key longer."},
        Rejection{"SilentAndTooShort", 0.3, 0, "Recording too short (0.3s). Hold the key longer."},
        Rejection{"Silent", 2, 0, "No speech detected. Try again."}),
    [](const auto& info) { return info.param.name; });

TEST_F(RecordingStartStopTest, HalfASecondIsLongEnough)
{
    rig.answerUpload("yes");
    rig.dictate(0.5);
    rig.waitUntilIdle();
    EXPECT_EQ(engine.lastResult(), "yes");
    EXPECT_EQ(engine.error(), std::nullopt);
}

TEST_F(RecordingStartStopTest, ARecordingThatCouldNotBeWrittenEndsWithNoAudioData)
{
    await(engine.startRecording());
    {
        const FullFolder full(4096);
        rig.speak(1);
        await(engine.stopRecordingAndProcess());
    }
    EXPECT_EQ(engine.state(), VoctoState::idle);
    EXPECT_EQ(engine.error(), "No audio data");
    drainEvents();
    EXPECT_TRUE(rig.peer.requestsTo("/v1/transcribe").empty());
}

TEST_F(RecordingStartStopTest, IgnoresAStartWhileBusyAndAStopWhileIdle)
{
    await(engine.stopRecordingAndProcess());
    EXPECT_EQ(engine.state(), VoctoState::idle);
    await(engine.startRecording());
    await(engine.startRecording());
    EXPECT_EQ(rig.sound.captureCount(), 1U);
    EXPECT_EQ(engine.state(), VoctoState::recording);
}

TEST_F(RecordingStartStopTest, AMessageStaysUntilTheNextCaptureStarts)
{
    rig.dictate(2, 0);
    EXPECT_EQ(engine.error(), "No speech detected. Try again.");
    await(engine.startRecording());
    EXPECT_EQ(engine.error(), std::nullopt);
}

TEST_F(RecordingStartStopTest, AStopDuringTheStartNeverLeavesTheMicrophoneOpen)
{
    rig.sound.holdStarts = true;
    auto start = engine.startRecording();
    auto stop = engine.stopRecordingAndProcess();
    EXPECT_EQ(engine.state(), VoctoState::recording);
    rig.sound.finishStarting();
    await(std::move(start));
    await(std::move(stop));
    EXPECT_EQ(engine.state(), VoctoState::idle);
    EXPECT_FALSE(rig.sound.isCapturing());
    EXPECT_FALSE(rig.recorder.isRecording());
}

TEST_F(RecordingStartStopTest, ACaptureThatCannotStartEndsWithItsReason)
{
    rig.sound.primaryFailure = std::make_exception_ptr(VoctoError::microphoneNotFound());
    rig.sound.fallbackFailure = std::make_exception_ptr(VoctoError::recordingFailed("No sound server"));
    await(engine.startRecording());
    EXPECT_EQ(engine.state(), VoctoState::idle);
    EXPECT_THAT(engine.error().value_or(""), HasText("Recording failed"));
    EXPECT_EQ(rig.sound.volume, 0.8F);
}

TEST_F(RecordingStartStopTest, AnUnpluggedMicrophoneStillGivesWhatWasSaid)
{
    rig.answerUpload("what was said");
    await(engine.startRecording());
    rig.speak(1.5);
    rig.sound.unplug();
    rig.waitUntilIdle();
    EXPECT_EQ(engine.lastResult(), "what was said");
    EXPECT_FALSE(rig.sound.isCapturing());
    EXPECT_EQ(rig.sound.volume, 0.8F);
}

TEST_F(RecordingStartStopTest, TheLongestRecordingEndsLikeAKeyRelease)
{
    rig.answerUpload("a long talk");
    rig.recorder.setMaxRecordingDuration(2);
    await(engine.startRecording());
    rig.speak(2.2);
    rig.waitUntilIdle();
    EXPECT_EQ(engine.lastResult(), "a long talk");
}

TEST_F(RecordingStartStopTest, NeverRaisesAQuietOutput)
{
    rig.answerUpload("quiet");
    rig.sound.volume = 0.05F;
    await(engine.startRecording());
    EXPECT_EQ(rig.sound.volume, 0.05F);
    rig.speak(1);
    await(engine.stopRecordingAndProcess());
    rig.waitUntilIdle();
    EXPECT_EQ(rig.sound.volume, 0.05F);

    rig.sound.volume = 0.8F;
    await(engine.startRecording());
    EXPECT_EQ(rig.sound.volume, 0.1F);
    rig.speak(1);
    await(engine.stopRecordingAndProcess());
    EXPECT_EQ(rig.sound.volume, 0.8F);
    rig.waitUntilIdle();
}

} // namespace
} // namespace vocto
