#include "VoctoKit/service/ServiceSession.h"
#include "VoctoKit/update/SoftwareUpdater.h"
#include "VoctoKit/update/UpdateChecker.h"
#include "support/FakeClock.h"
#include "support/ScriptedPeer.h"
#include "support/TestData.h"
#include "support/Testing.h"

namespace vocto {
namespace {

TEST(UpdateChecker, AlertsOncePerVersionAcrossReconnectionsAndLaunches)
{
    TestData data;
    UpdateChecker checker(data.settings);
    checker.acknowledge();
    EXPECT_EQ(data.settings.lastAlertedVersion(), "");
    EXPECT_FALSE(checker.availableUpdate());

    checker.handle("2.0", "https://example.com/2.0");
    EXPECT_TRUE(checker.shouldAlert());
    checker.acknowledge();
    EXPECT_EQ(data.settings.lastAlertedVersion(), "2.0");
    EXPECT_EQ(checker.availableUpdate(), UpdateInfo({"2.0", "https://example.com/2.0", false}));

    UpdateChecker afterRelaunch(data.settings);
    afterRelaunch.handle("2.0", "https://example.com/2.0");
    EXPECT_FALSE(afterRelaunch.shouldAlert());
    // Lower or higher: any other version alerts again.
    afterRelaunch.handle("1.9", "https://example.com/1.9");
    EXPECT_TRUE(afterRelaunch.shouldAlert());
}

class SoftwareUpdaterTest : public testing::Test {
protected:
    SoftwareUpdater::Check checkWith(int status, const QByteArray& body)
    {
        peer.on("GET", "/feed.json", ScriptedPeer::Response::json(status, body));
        return await(updater.check());
    }

    FakeClock clock;
    ScriptedPeer peer;
    ServiceSession network{Endpoints{.apiOrigin = QUrl("http://127.0.0.1:9")}, clock, {}};
    SoftwareUpdater updater{network, clock, peer.origin().resolved(QUrl("/feed.json")), "1.4.0"};
};

TEST_F(SoftwareUpdaterTest, ComparesVersionsByTheirNumbers)
{
    const auto newer = checkWith(200, R"({"version": "1.10.0", "url": "https://example.com/vocto"})");
    EXPECT_EQ(newer.outcome, SoftwareUpdater::Outcome::updateAvailable);
    EXPECT_EQ(newer.version, "1.10.0");
    EXPECT_EQ(newer.url, QUrl("https://example.com/vocto"));
    EXPECT_EQ(checkWith(200, R"({"version": "1.4", "url": "https://example.com/vocto"})").outcome,
        SoftwareUpdater::Outcome::upToDate);
}

TEST_F(SoftwareUpdaterTest, SaysWhenItCouldNotCheck)
{
    const std::vector<std::pair<int, QByteArray>> answers{
        {503, "{}"},
        {200, "not json"},
        {200, R"({"url": "https://example.com"})"},
        // Only a web page is offered to open, nothing that the desktop would run.
        {200, R"({"version": "9.0", "url": "file:///usr/bin/xterm"})"},
        {200, R"({"version": "9.0", "url": "javascript:alert"})"},
        {200, R"({"version": "9.0"})"},
    };
    for (const auto& [status, body] : answers) {
        const auto check = checkWith(status, body);
        EXPECT_EQ(check.outcome, SoftwareUpdater::Outcome::couldNotCheck) << body.toStdString();
        EXPECT_FALSE(check.problem.isEmpty());
    }
    peer.close();
    EXPECT_EQ(await(updater.check()).outcome, SoftwareUpdater::Outcome::couldNotCheck);
}

TEST_F(SoftwareUpdaterTest, ChecksAtStartThenDailyAndTellsOfEachNewVersionOnce)
{
    const auto feed = [this](const QByteArray& version) {
        peer.on("GET", "/feed.json",
            ScriptedPeer::Response::json(200, R"({"version": ")" + version + R"(", "url": "https://e.com"})"));
    };
    feed("2.0");
    int found = 0;
    QObject::connect(&updater, &SoftwareUpdater::updateFound, [&] { ++found; });
    updater.start();
    ASSERT_TRUE(eventually([&] { return found == 1; }));
    // The same version a day later is not told again; a newer one the day after is.
    clock.advance(SoftwareUpdater::interval);
    ASSERT_TRUE(eventually([&] { return peer.requestsTo("/feed.json").size() == 2; }));
    feed("2.1");
    clock.advance(SoftwareUpdater::interval);
    ASSERT_TRUE(eventually([&] { return found == 2; }));
    EXPECT_EQ(peer.requestsTo("/feed.json").size(), 3U);
    EXPECT_EQ(updater.lastCheck()->version, "2.1");
}

TEST_F(SoftwareUpdaterTest, AnEmptyFeedChecksNothing)
{
    SoftwareUpdater none(network, clock, QUrl(), "1.0");
    none.start();
    EXPECT_FALSE(clock.hasTimerIn(SoftwareUpdater::interval));
    EXPECT_EQ(await(none.check()).outcome, SoftwareUpdater::Outcome::couldNotCheck);
}

} // namespace
} // namespace vocto
