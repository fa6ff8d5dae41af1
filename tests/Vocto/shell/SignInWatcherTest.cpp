#include "Vocto/shell/SignInWatcher.h"
#include "VoctoKit/service/ServiceSession.h"
#include "support/FakeClock.h"
#include "support/TestData.h"
#include "support/Testing.h"

namespace vocto {
namespace {

class SignInWatcherTest : public testing::Test {
protected:
    SignInWatcherTest()
    {
        watcher.onSignedIn = [this](const QString& token) { events << "in " + token; };
        watcher.onSignedOut = [this] { events << "out"; };
    }

    void signIn(const QString& token, int days = 1)
    {
        auth.saveWebSession(
            token, QDateTime::currentDateTimeUtc().addDays(days).toString(Qt::ISODate), "ann@example.com", "apple");
    }

    TestData data;
    FakeClock clock;
    ServiceSession network{Endpoints{.apiOrigin = QUrl("http://127.0.0.1:9")}, clock, {}};
    AuthManager auth{data.settings, data.keychain, network};
    SignInWatcher watcher{auth};
    QStringList events;
};

TEST_F(SignInWatcherTest, SpeaksOnlyOfChanges)
{
    signIn("first");
    // A second sign-in while signed in is no change of state.
    signIn("second");
    auth.clearSession();
    auth.clearSession();
    signIn("third");
    EXPECT_EQ(events, QStringList({"in first", "out", "in third"}));
}

TEST_F(SignInWatcherTest, ASessionThatHasRunOutIsNoSignIn)
{
    signIn("stale", -1);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_FALSE(watcher.isSignedIn());
}

TEST_F(SignInWatcherTest, StartsFromTheStateAtItsCreation)
{
    signIn("token");
    SignInWatcher later{auth};
    QStringList laterEvents;
    later.onSignedOut = [&] { laterEvents << "out"; };
    later.onSignedIn = [&](const QString&) { laterEvents << "in"; };
    EXPECT_TRUE(later.isSignedIn());
    auth.clearSession();
    EXPECT_EQ(laterEvents, QStringList({"out"}));
}

} // namespace
} // namespace vocto
