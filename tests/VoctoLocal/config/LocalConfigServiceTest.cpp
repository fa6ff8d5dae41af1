#include "VoctoLocal/config/LocalConfigService.h"
#include "VoctoKit/data/Preferences.h"
#include "VoctoKit/service/ServiceSession.h"
#include "support/FakeClock.h"
#include "support/ScriptedPeer.h"
#include "support/Testing.h"

namespace vocto {
namespace {

using Response = ScriptedPeer::Response;

QByteArray served(qint64 version, const QJsonObject& tonePrompts = {})
{
    auto object = json::toValue(LocalModelsConfig::embeddedDefaults()).toObject();
    object["version"] = version;
    auto cleanup = object["cleanup"].toObject();
    cleanup["tone_prompts"] = tonePrompts;
    object["cleanup"] = cleanup;
    return json::serialize(object) + "\n";
}

class LocalConfigServiceTest : public testing::Test {
protected:
    std::unique_ptr<LocalConfigService> open()
    {
        return std::make_unique<LocalConfigService>(preferences, network, clock);
    }
    /// Starts the service and waits for its first request to arrive.
    void startFetching(LocalConfigService& service)
    {
        const auto before = peer.requests().size();
        service.start();
        ASSERT_TRUE(eventually([&] { return peer.requests().size() > before; }));
    }

    QTemporaryDir folder;
    Preferences preferences{folder.filePath("standard.json")};
    FakeClock clock;
    ScriptedPeer peer;
    ServiceSession network{Endpoints{.apiOrigin = peer.origin()}, clock, {}};
    LogCapture log;
};

TEST_F(LocalConfigServiceTest, WithoutAnythingServedTheBuiltInDocumentIsInForce)
{
    peer.on("GET", LocalConfigService::path, Response::text(503, "down"));
    const auto service = open();
    EXPECT_EQ(service->config(), LocalModelsConfig::embeddedDefaults());
    EXPECT_THAT(log.text(), HasText("Using embedded defaults for local config"));
    await(service->refresh());
    EXPECT_EQ(service->config(), LocalModelsConfig::embeddedDefaults());
    EXPECT_FALSE(preferences.contains(LocalConfigService::cacheKey));
    EXPECT_THAT(log.text(), HasText("Local config fetch returned non-200"));
}

TEST_F(LocalConfigServiceTest, AServedDocumentIsTakenCachedAsSentAndReadAtTheNextLaunch)
{
    const auto body = served(1, {{"formal", "Be formal."}});
    peer.on("GET", LocalConfigService::path, Response::json(200, body));
    auto service = open();
    int changes = 0;
    QObject::connect(service.get(), &LocalConfigService::configChanged, [&] { ++changes; });
    await(service->refresh());
    EXPECT_EQ(peer.requests().at(0).header("authorization"), "");
    EXPECT_EQ(service->config().version, 1) << "a lower version replaces a higher one";
    EXPECT_EQ(service->config().cleanup.tonePrompts.keys(), QStringList{"formal"});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(preferences.value<QByteArray>(LocalConfigService::cacheKey), body);
    EXPECT_THAT(log.text(), HasText("Refreshed local config v1"));

    service = open();
    EXPECT_EQ(service->config().cleanup.tonePrompts.keys(), QStringList{"formal"});
    EXPECT_THAT(log.text(), HasText("Loaded cached local config v1"));
}

TEST_F(LocalConfigServiceTest, TheSameDocumentAgainRewritesTheCacheButChangesNothing)
{
    preferences.set<QByteArray>(LocalConfigService::cacheKey, served(5));
    const auto service = open();
    int changes = 0;
    QObject::connect(service.get(), &LocalConfigService::configChanged, [&] { ++changes; });
    const auto sameWithOtherSpacing = "  " + served(5);
    peer.on("GET", LocalConfigService::path, Response::json(200, sameWithOtherSpacing));
    await(service->refresh());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(preferences.value<QByteArray>(LocalConfigService::cacheKey), sameWithOtherSpacing);
}

TEST_F(LocalConfigServiceTest, AFailedFetchKeepsTheDocumentAndTheCache)
{
    preferences.set<QByteArray>(LocalConfigService::cacheKey, served(5));
    const auto service = open();
    auto withoutMinWords = json::parse(served(6)).toObject();
    auto cleanup = withoutMinWords["cleanup"].toObject();
    cleanup.remove("min_words");
    withoutMinWords["cleanup"] = cleanup;
    for (const auto& answer : {Response::json(200, json::serialize(withoutMinWords)), Response::json(200, "{"),
             Response::json(204, ""), Response::json(304, ""), Response::text(500, "oops")}) {
        peer.on("GET", LocalConfigService::path, answer);
        await(service->refresh());
        EXPECT_EQ(service->config().version, 5);
        EXPECT_EQ(preferences.value<QByteArray>(LocalConfigService::cacheKey), served(5));
    }
    EXPECT_THAT(log.text(), HasText("Local config fetch failed: The data couldn't be read:"));
}

TEST_F(LocalConfigServiceTest, AnUnreadableCacheGivesTheBuiltInDocumentAndStaysUntilAGoodFetch)
{
    preferences.set<QByteArray>(LocalConfigService::cacheKey, "{\"version\": 3}");
    EXPECT_EQ(open()->config(), LocalModelsConfig::embeddedDefaults());
    EXPECT_EQ(preferences.value<QByteArray>(LocalConfigService::cacheKey), "{\"version\": 3}");
}

TEST_F(LocalConfigServiceTest, AFetchThatHangsGivesUpAfterTenSeconds)
{
    peer.on("GET", LocalConfigService::path, [](const ScriptedPeer::Request&) { return std::nullopt; });
    const auto service = open();
    auto fetching = service->refresh();
    ASSERT_TRUE(eventually([&] { return !peer.requests().empty(); }));
    clock.advance(LocalConfigService::fetchTimeLimit - 1ms);
    drainEvents();
    EXPECT_FALSE(fetching.isReady());
    clock.advance(1ms);
    await(std::move(fetching));
    EXPECT_THAT(log.text(), HasText("Local config fetch failed: The request timed out."));
    EXPECT_EQ(service->config(), LocalModelsConfig::embeddedDefaults());
    EXPECT_TRUE(eventually([&] { return peer.openConnectionCount() == 0; })) << "the request is left open";
}

TEST_F(LocalConfigServiceTest, StartingTwiceLeavesOneTimerThatFetchesEveryHalfHour)
{
    peer.on("GET", LocalConfigService::path, Response::json(200, served(1)));
    const auto service = open();
    startFetching(*service);
    startFetching(*service);
    EXPECT_EQ(peer.requests().size(), 2U);
    clock.advance(LocalConfigService::refreshInterval - 1ms);
    drainEvents();
    EXPECT_EQ(peer.requests().size(), 2U);
    clock.advance(1ms);
    ASSERT_TRUE(eventually([&] { return peer.requests().size() == 3; }));
    clock.advance(LocalConfigService::refreshInterval);
    ASSERT_TRUE(eventually([&] { return peer.requests().size() == 4; }));
    drainEvents();
    EXPECT_EQ(peer.requests().size(), 4U);

    service->stop();
    clock.advance(LocalConfigService::refreshInterval);
    drainEvents();
    EXPECT_EQ(peer.requests().size(), 4U);
}

} // namespace
} // namespace vocto
