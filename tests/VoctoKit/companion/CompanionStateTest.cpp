#include "VoctoKit/companion/CompanionState.h"
#include "support/FakeClock.h"
#include "support/TestKeychainStore.h"
#include "support/Testing.h"

#include <QTimeZone>

namespace vocto {
namespace {

const QDateTime now(QDate(2026, 12, 29), QTime(9, 0), QTimeZone::utc());

class Companion : public testing::Test {
protected:
    QTemporaryDir folder;
    TestKeychainStore secrets;
    KeychainHelper keychain{secrets};
    SettingsManager settings{std::make_unique<Preferences>(folder.filePath("suite.json")), keychain};
    FakeClock clock{now};
    CompanionState state{settings, clock};
    Preferences& suite = settings.defaults();
};

TEST_F(Companion, AFreshSuiteReadsTheFallbacks)
{
    for (const bool on : {state.onboardingCompleted(), state.onboardingDismissed(), state.onboardingMigrationApplied(),
             state.keyboardFullAccessGranted(), state.micActivated(), state.sessionActive(), state.hasPendingRetry(),
             state.sessionAutoStopDeadlinePassed(), state.isHeartbeatAlive()})
        EXPECT_FALSE(on);
    EXPECT_TRUE(state.liveActivityEnabled());
    EXPECT_TRUE(state.enabledKeyboardLayouts().isEmpty());
    EXPECT_EQ(state.keyboardLayoutID(), "english");
    EXPECT_EQ(state.previousKeyboardLayoutID(), "numeric");
    EXPECT_EQ(state.recordingState(), "idle");
    EXPECT_EQ(state.sessionAutoStopMinutes(), 15);
    EXPECT_EQ(state.keyboardLoadedAt(), std::nullopt);
    EXPECT_EQ(state.sessionAutoStopDeadline(), std::nullopt);
    EXPECT_EQ(state.recordingCommand(), std::nullopt);
    EXPECT_EQ(state.pendingTranscription(), std::nullopt);
    EXPECT_EQ(state.keyboardDebug(), std::nullopt);
    EXPECT_EQ(state.audioLevel(), 0);
    EXPECT_FALSE(QFile::exists(folder.filePath("suite.json")));
}

TEST_F(Companion, AnotherProgramSeesEachValueUnderItsKey)
{
    state.setEnabledKeyboardLayouts({"english", "ukrainian"});
    state.setRecordingState("recording");
    state.setPendingTranscription(QString::fromUtf8("Привіт"));
    state.setAudioLevel(0.5F);
    state.setKeyboardLoadedAt(now);
    state.setSessionAutoStopMinutes(0);
    state.setLiveActivityEnabled(false);

    const Preferences other(folder.filePath("suite.json"));
    EXPECT_EQ(other.value<QStringList>("vocto_enabled_keyboard_layouts"), (QStringList{"english", "ukrainian"}));
    EXPECT_EQ(other.value<QString>("vocto_recording_state"), "recording");
    EXPECT_EQ(other.value<QString>("vocto_pending_transcription"), QString::fromUtf8("Привіт"));
    EXPECT_EQ(other.value<double>("vocto_audio_level"), 0.5);
    EXPECT_EQ(other.value<double>("vocto_keyboard_loaded_at"), now.toSecsSinceEpoch());
    EXPECT_EQ(state.keyboardLoadedAt(), now);
    EXPECT_EQ(state.sessionAutoStopMinutes(), 0);
    EXPECT_FALSE(state.liveActivityEnabled());

    state.setPendingTranscription(std::nullopt);
    state.setKeyboardLoadedAt(std::nullopt);
    EXPECT_FALSE(other.contains("vocto_pending_transcription"));
    EXPECT_FALSE(other.contains("vocto_keyboard_loaded_at"));
}

TEST_F(Companion, OddStoredValuesReadAsTheirFallbacks)
{
    suite.set("vocto_session_auto_stop_minutes", QString("soon"));
    EXPECT_EQ(state.sessionAutoStopMinutes(), 0);
    suite.remove("vocto_session_auto_stop_minutes");
    EXPECT_EQ(state.sessionAutoStopMinutes(), 15);
    for (const double seconds : {0.0, -5.0}) {
        suite.set("vocto_keyboard_last_seen_at", seconds);
        EXPECT_EQ(state.keyboardLastSeenAt(), std::nullopt);
    }
    suite.set("vocto_keyboard_last_seen_at", QString("yesterday"));
    EXPECT_EQ(state.keyboardLastSeenAt(), std::nullopt);
    suite.set("vocto_enabled_keyboard_layouts", QString("english"));
    EXPECT_TRUE(state.enabledKeyboardLayouts().isEmpty());
}

TEST_F(Companion, TheDeadlinePassesWhenItComes)
{
    state.setSessionAutoStopDeadline(now.addSecs(60));
    EXPECT_FALSE(state.sessionAutoStopDeadlinePassed());
    clock.advance(60s);
    EXPECT_TRUE(state.sessionAutoStopDeadlinePassed());
}

TEST_F(Companion, TheHeartbeatLivesForThreeSeconds)
{
    state.touchHeartbeat();
    EXPECT_TRUE(state.isHeartbeatAlive());
    clock.advance(2999ms);
    EXPECT_TRUE(state.isHeartbeatAlive());
    clock.advance(1ms);
    EXPECT_FALSE(state.isHeartbeatAlive());
    state.touchHeartbeat();
    state.clearHeartbeat();
    EXPECT_FALSE(state.isHeartbeatAlive());
    suite.set("vocto_heartbeat", static_cast<double>(now.addSecs(3600).toSecsSinceEpoch()));
    EXPECT_TRUE(state.isHeartbeatAlive()); // a beat from the future counts
}

TEST_F(Companion, ThePendingResultWaitsInTheKeychain)
{
    state.savePendingResult("for the keyboard");
    EXPECT_EQ(state.loadPendingResult(), "for the keyboard");
    ASSERT_TRUE(eventually([&] { return secrets.dict.contains("vocto_pending_result"); }));
    EXPECT_EQ(keychain.status("vocto_pending_result"), KeychainHelper::Status::found);
    state.clearPendingResult();
    EXPECT_EQ(state.loadPendingResult(), std::nullopt);
    EXPECT_EQ(keychain.status("vocto_pending_result"), KeychainHelper::Status::itemNotFound);
}

} // namespace
} // namespace vocto
