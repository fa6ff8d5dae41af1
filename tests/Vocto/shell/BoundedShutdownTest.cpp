#include "Vocto/shell/BoundedShutdown.h"
#include "VoctoKit/audio/AudioRecorder.h"
#include "support/FakeClock.h"
#include "support/FakeSoundServer.h"
#include "support/Testing.h"

#include <QDir>

#include <latch>

namespace vocto {
namespace {

class BoundedShutdownTest : public testing::Test {
protected:
    BoundedShutdownTest() { qputenv("TMPDIR", temporary.path().toUtf8()); }
    ~BoundedShutdownTest() override { qunsetenv("TMPDIR"); }

    QStringList recordings() const { return QDir(temporary.path()).entryList({"*.m4a"}, QDir::Files); }

    QTemporaryDir temporary;
    FakeClock clock;
    FakeSoundServer sound;
    AudioRecorder recorder{sound, clock};
};

TEST_F(BoundedShutdownTest, AQuitDuringARecordingPutsTheVolumeBackAndLeavesNoRecording)
{
    await(recorder.startRecording(std::nullopt));
    sound.speakTone(0.2, 0.3F);
    ASSERT_EQ(recordings().size(), 1);
    ASSERT_EQ(sound.volumesSet.back(), 0.1F);

    bool workRan = false;
    BoundedShutdown shutdown(recorder, [&] { workRan = true; });
    EXPECT_TRUE(shutdown.run());
    EXPECT_TRUE(workRan);
    EXPECT_EQ(sound.volumesSet.back(), 0.8F);
    EXPECT_TRUE(recordings().isEmpty());
    EXPECT_FALSE(sound.isCapturing());
}

TEST_F(BoundedShutdownTest, AQuitWhileTheCaptureIsStillStartingLeavesNothingEither)
{
    sound.holdStarts = true;
    auto starting = recorder.startRecording(std::nullopt);
    ASSERT_TRUE(eventually([&] { return !sound.volumesSet.empty(); }));
    BoundedShutdown(recorder, nullptr).run();
    sound.finishStarting();
    await(std::move(starting));
    EXPECT_EQ(sound.volumesSet.back(), 0.8F);
    EXPECT_TRUE(recordings().isEmpty());
    EXPECT_FALSE(sound.isCapturing());
}

TEST_F(BoundedShutdownTest, WorkThatDoesNotFinishDoesNotHoldTheQuitUp)
{
    auto release = std::make_shared<std::latch>(1);
    BoundedShutdown shutdown(recorder, [release] { release->wait(); });
    EXPECT_FALSE(shutdown.run(Duration(50)));
    release->count_down();
}

} // namespace
} // namespace vocto
