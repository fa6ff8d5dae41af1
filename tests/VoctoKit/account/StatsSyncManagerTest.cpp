#include "VoctoKit/account/StatsSyncManager.h"
#include "AccountFixture.h"
#include "VoctoKit/base/Identifiers.h"

namespace vocto {
namespace {

class StatsSyncManagerTest : public AccountFixture {
protected:
    StatsSyncManagerTest() { peer.on("POST", "/v1/stats/sessions", Response::text(204, "")); }

    /// Queues statistics without starting a push.
    void queue(int count, int wordCount = 10)
    {
        auto pending = stats.pendingStats();
        for (int index = 0; index < count; ++index)
            pending.push_back({QUuid::createUuid(), wordCount, 1000, clock.now(), std::nullopt});
        data.standard.set(StatsSyncManager::queueKey, json::encode(pending));
    }

    std::vector<QJsonArray> sentBatches() const
    {
        std::vector<QJsonArray> batches;
        for (const auto& body : bodiesTo("/v1/stats/sessions"))
            batches.push_back(body.value("sessions").toArray());
        return batches;
    }

    StatsSyncManager stats{data.standard, auth, network, clock};
};

TEST_F(StatsSyncManagerTest, AQueuedStatisticIsStoredAndSentInTheServicesForm)
{
    clock.advance(900ms);
    stats.addStat(12, 3400, LocalSessionMetadata{.provider = "local", .speechModel = "base", .transcriptionMs = 80});
    ASSERT_TRUE(eventually([&] { return stats.pendingStats().empty(); }));

    const auto sent = sentBatches().at(0).at(0).toObject();
    EXPECT_EQ(sent.keys(),
        (QStringList{
            "client_id", "duration_ms", "provider", "recorded_at", "speech_model", "transcription_ms", "word_count"}));
    EXPECT_EQ(sent.value("recorded_at"), "2026-03-01T09:30:00Z");
    EXPECT_EQ(parseUuid(sent.value("client_id").toString()).has_value(), true);
    EXPECT_EQ(sent.value("client_id").toString(), sent.value("client_id").toString().toUpper());
    EXPECT_NE(stats.lastSyncSuccess(), std::nullopt);

    auth.clearSession();
    stats.addStat(5, 900, std::nullopt);
    drainEvents();
    const auto stored = json::parse(data.standard.value<QByteArray>(StatsSyncManager::queueKey).value()).toArray();
    const auto record = stored.at(0).toObject();
    EXPECT_EQ(record.keys(), (QStringList{"clientId", "durationMs", "recordedAt", "wordCount"}));
    EXPECT_DOUBLE_EQ(record.value("recordedAt").toDouble(), 794050200.9) << "seconds since 2001";
    EXPECT_EQ(stats.lastSyncError(), "No session token");
}

TEST_F(StatsSyncManagerTest, AnEmptyQueueSendsNothingAndRecordsNothing)
{
    auth.clearSession();
    await(stats.pushPendingStats());
    EXPECT_EQ(stats.lastSyncAttempt(), std::nullopt);
    EXPECT_EQ(stats.lastSyncError(), std::nullopt);
    EXPECT_TRUE(peer.requests().empty());
}

TEST_F(StatsSyncManagerTest, ObserversHearOfATimeOnlyWhenItMoves)
{
    int attempts = 0, successes = 0;
    QObject::connect(&stats, &StatsSyncManager::lastSyncAttemptChanged, [&] { ++attempts; });
    QObject::connect(&stats, &StatsSyncManager::lastSyncSuccessChanged, [&] { ++successes; });
    for (int push = 0; push < 2; ++push) {
        queue(1);
        await(stats.pushPendingStats());
    }
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(successes, 1);
    clock.advance(1s);
    queue(1);
    await(stats.pushPendingStats());
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(successes, 2);
}

TEST_F(StatsSyncManagerTest, SendsInBatchesOfFiveHundredInQueueOrder)
{
    queue(1200);
    const auto queued = stats.pendingStats();
    const LogCapture log;
    await(stats.pushPendingStats());
    const auto batches = sentBatches();
    ASSERT_EQ(batches.size(), 3U);
    EXPECT_EQ(batches[0].size(), 500);
    EXPECT_EQ(batches[2].size(), 200);
    EXPECT_EQ(batches[1].at(0).toObject().value("client_id"), uuidString(queued[500].clientId));
    EXPECT_TRUE(stats.pendingStats().empty());
    EXPECT_THAT(log.text(), HasText("Pushed 1200 stats. Remaining: 0"));
}

TEST_F(StatsSyncManagerTest, AFailedBatchKeepsItselfAndTheRestQueued)
{
    queue(1200);
    int calls = 0;
    peer.on("POST", "/v1/stats/sessions", [&](const ScriptedPeer::Request&) {
        return ++calls == 2 ? Response::text(500, "busy") : Response::text(204, "");
    });
    await(stats.pushPendingStats());
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(stats.pendingStats().size(), 700U);
    EXPECT_NE(stats.lastSyncSuccess(), std::nullopt);
    EXPECT_EQ(stats.lastSyncError(), "Formatting failed (HTTP 500): busy");
}

TEST_F(StatsSyncManagerTest, WhatIsQueuedDuringAPushWaitsForTheNext)
{
    queue(2);
    peer.on("POST", "/v1/stats/sessions", [&](const ScriptedPeer::Request&) {
        stats.addStat(7, 700, std::nullopt); // its own push finds this one running
        return Response::text(204, "");
    });
    await(stats.pushPendingStats());
    drainEvents();
    ASSERT_EQ(stats.pendingStats().size(), 1U);
    EXPECT_EQ(stats.pendingStats()[0].wordCount, 7);
}

TEST_F(StatsSyncManagerTest, DropsEmptyStatisticsAndReadsADamagedQueueAsEmpty)
{
    queue(2, 0);
    await(stats.pushPendingStats());
    EXPECT_TRUE(stats.pendingStats().empty());
    EXPECT_TRUE(peer.requests().empty());

    data.standard.set<QByteArray>(StatsSyncManager::queueKey, "[{\"clientId\": 4");
    EXPECT_TRUE(stats.pendingStats().empty());
    auth.clearSession();
    stats.addStat(3, 300, std::nullopt);
    EXPECT_EQ(stats.pendingStats().size(), 1U);
}

TEST_F(StatsSyncManagerTest, ARefusedTokenEndsTheSessionButOnlyIfItIsStillTheSession)
{
    queue(3);
    peer.on("POST", "/v1/stats/sessions", Response::json(401, "{}"));
    await(stats.pushPendingStats());
    EXPECT_EQ(auth.sessionToken(), std::nullopt);
    EXPECT_EQ(stats.lastSyncError(), "Unauthorized (401)");
    EXPECT_EQ(stats.pendingStats().size(), 3U);

    signIn("token-old");
    peer.on("POST", "/v1/stats/sessions", [&](const ScriptedPeer::Request&) {
        signIn("token-new");
        return Response::json(401, "{}");
    });
    await(stats.pushPendingStats());
    EXPECT_EQ(auth.sessionToken(), "token-new");
}

TEST_F(StatsSyncManagerTest, TheTimerPushesEveryFifteenMinutes)
{
    stats.startTimer();
    queue(1);
    clock.advance(899s);
    EXPECT_TRUE(peer.requests().empty());
    clock.advance(1s);
    ASSERT_TRUE(eventually([&] { return stats.pendingStats().empty(); }));
    stats.stopTimer();
    queue(1);
    clock.advance(900s);
    drainEvents();
    EXPECT_EQ(stats.pendingStats().size(), 1U);
}

TEST_F(StatsSyncManagerTest, StatisticsQueuedWhileTheServiceIsDownArriveOnceEachWhenItIsBack)
{
    // First it takes requests and never answers, then it answers that it is unavailable.
    peer.on("POST", "/v1/stats/sessions", [](const ScriptedPeer::Request&) { return std::nullopt; });
    for (int dictation = 0; dictation < 10; ++dictation)
        stats.addStat(dictation + 1, 1000, std::nullopt);
    ASSERT_TRUE(eventually([&] { return !peer.requests().empty(); }));
    clock.advance(ServiceSession::idleLimit);
    ASSERT_TRUE(eventually([&] { return !stats.isPushing(); }));
    EXPECT_EQ(stats.lastSyncError(), "The request timed out.");

    peer.on("POST", "/v1/stats/sessions", Response::text(503, "down"));
    for (int dictation = 10; dictation < 20; ++dictation) {
        stats.addStat(dictation + 1, 1000, std::nullopt);
        ASSERT_TRUE(eventually([&] { return !stats.isPushing(); }));
    }
    EXPECT_EQ(stats.pendingStats().size(), 20U);

    QMap<QString, int> counted;
    peer.on("POST", "/v1/stats/sessions", [&](const ScriptedPeer::Request& request) {
        for (const auto& session : request.json().value("sessions").toArray())
            ++counted[session.toObject().value("client_id").toString()];
        return Response::text(204, "");
    });
    auto first = stats.pushPendingStats();
    await(stats.pushPendingStats());
    await(std::move(first));
    EXPECT_TRUE(stats.pendingStats().empty());
    EXPECT_EQ(counted.size(), 20);
    EXPECT_TRUE(std::ranges::all_of(counted, [](int times) { return times == 1; }));
}

} // namespace
} // namespace vocto
