#include "VoctoKit/companion/CompanionState.h"
#include "support/FakeClock.h"
#include "support/TestKeychainStore.h"
#include "support/Testing.h"

#include <QProcess>
#include <QThread>

namespace vocto {
namespace {

class SessionActiveOnDesktop : public testing::Test {
protected:
    QTemporaryDir folder;
    TestKeychainStore secrets;
    KeychainHelper keychain{secrets};
    SettingsManager settings{std::make_unique<Preferences>(folder.filePath("suite.json")), keychain};
    FakeClock clock;
    CompanionState state{settings, clock};
};

TEST_F(SessionActiveOnDesktop, ObserversHearEachChangeOnceOnTheMainThread)
{
    int heard = 0;
    const auto observer = CompanionState::observeSessionActive([&] {
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        ++heard;
    });
    state.setSessionActive(true);
    state.setSessionActive(true);
    ASSERT_TRUE(eventually([&] { return heard == 1; }));
    state.setSessionActive(false);
    ASSERT_TRUE(eventually([&] { return heard == 2; }));

    CompanionState::removeSessionActiveObserver(*observer);
    state.setSessionActive(true);
    // A later signal proves that the earlier one was not delivered.
    int later = 0;
    const auto second = CompanionState::observeSessionActive([&] { ++later; });
    state.setSessionActive(false);
    ASSERT_TRUE(eventually([&] { return later == 1; }));
    EXPECT_EQ(heard, 2);
}

TEST_F(SessionActiveOnDesktop, AnotherProgramHearsTheChange)
{
    QProcess monitor;
    monitor.start("dbus-monitor", {"--session", "type='signal',interface='com.marden.vocto'"});
    ASSERT_TRUE(monitor.waitForStarted());
    // dbus-monitor prints its own name acquisition first, once it listens.
    ASSERT_TRUE(eventually([&] { return monitor.canReadLine(); }));
    state.setSessionActive(true);
    QByteArray output;
    EXPECT_TRUE(eventually([&] { return (output += monitor.readAll()).contains("member=sessionActiveChanged"); }));
    monitor.kill();
    monitor.waitForFinished();
}

} // namespace
} // namespace vocto
