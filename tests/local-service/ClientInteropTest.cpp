#include "ServiceFixture.h"

#include "VoctoKit/account/StatsSyncManager.h"
#include "VoctoKit/account/SyncDevices.h"

namespace vocto::local {

namespace {

/// The application's own sync against this service: what it pushes must come back to the other device whole.
class ClientInteropTest : public ServiceTest {
protected:
    ServiceSession network{Endpoints{.apiOrigin = QUrl(QString("http://127.0.0.1:%1").arg(port()))}, clock, {}};
};

TEST_F(ClientInteropTest, TwoDevicesMakingInterleavedEditsEndEqual)
{
    Device first(network, signIn("DEVICE-1")), second(network, signIn("DEVICE-2"));
    const std::vector<Device*> devices{&first, &second};
    RandomEdits edits(20261229);
    for (int step = 0; step < 300; ++step)
        edits.edit(*devices[edits.bounded(2)]);
    first.pull();
    second.pull();

    EXPECT_EQ(first.shared(), second.shared());
    EXPECT_GT(first.shared().first.size() + first.shared().second.size(), 10) << "the edits left something to compare";
}

TEST_F(ClientInteropTest, StatisticsQueuedWhileTheServiceIsDownArriveOnceEach)
{
    TestData data;
    AuthManager auth(data.settings, data.keychain, network);
    auth.saveWebSession(signIn(), "2030-01-01T00:00:00Z", std::nullopt, "apple");
    StatsSyncManager stats(data.standard, auth, network, clock);

    const auto servedPort = port();
    service.reset();
    for (int words = 1; words <= 5; ++words) {
        stats.addStat(words * 10, 6000, std::nullopt);
        ASSERT_TRUE(eventually([&] { return !stats.isPushing(); }));
    }
    EXPECT_TRUE(stats.lastSyncError().has_value());
    ASSERT_EQ(stats.pendingStats().size(), 5U);

    restartWith(std::make_unique<MissingModel>(), servedPort);
    await(stats.pushPendingStats());
    await(stats.pushPendingStats());
    EXPECT_TRUE(stats.pendingStats().empty());
    const auto figures = await(stats.fetchStats("day"));
    ASSERT_TRUE(figures.has_value());
    EXPECT_EQ(figures->sessions, 5);
    EXPECT_EQ(figures->totalWords, 150);
    EXPECT_EQ(figures->avgWpm, 300); // 150 words in 30 s
}

} // namespace

} // namespace vocto::local
