#include "AccountFixture.h"
#include "VoctoKit/account/StatsSyncManager.h"
#include "VoctoKit/service/APIClient.h"

namespace vocto {
namespace {

QByteArray statsAnswer(const QString& period, int totalWords, const QString& events = "[]")
{
    return QString(R"({"period": "%1", "total_words": %2, "avg_wpm": 100, "best_wpm": 140, "sessions": 3,
        "streak": 2, "chart": [{"date": "2026-03-01", "words": 5, "avg_wpm": 90, "sessions": 1}],
        "gamification": {
            "rank": {"level": 2, "name": "Talker", "total_words": 900, "next_threshold": 1000, "progress": 0.9},
            "streak": {"current": 2, "best": 5, "freezes_remaining": 0, "freeze_used_today": false},
            "achievements": [], "achievements_total": 14, "challenge": null,
            "records": {"best_wpm_ever": 140, "longest_session_ms": 60000, "most_words_day": 900,
                        "most_productive_weekday": 1},
            "milestone": {"current_book": "A", "current_book_words": 100, "next_book": "B",
                          "next_book_words": 1000, "progress": 0.5},
            "new_events": %3}})")
        .arg(period)
        .arg(totalWords)
        .arg(events)
        .toUtf8();
}

class StatsFetchTest : public AccountFixture {
protected:
    StatsFetchTest()
    {
        peer.on("GET", "/v1/stats", [this](const ScriptedPeer::Request& request) {
            return ScriptedPeer::Response::json(200, statsAnswer(request.query.queryItemValue("period"), ++answers));
        });
        peer.on("GET", "/v1/stats/heatmap",
            Response::json(200, R"({"days": [{"date": "2026-03-01", "words": 40, "sessions": 2}]})"));
    }

    int answers = 0;
    StatsSyncManager stats{data.standard, auth, network, clock};
};

TEST_F(StatsFetchTest, APeriodsFiguresAreKeptForAMinute)
{
    EXPECT_EQ(await(stats.syncAndFetch("week"))->totalWords, 1);
    EXPECT_EQ(stats.latestGamification()->rank.totalWords, 900);
    clock.advance(10s);
    EXPECT_EQ(await(stats.syncAndFetch("week"))->totalWords, 1);
    EXPECT_EQ(await(stats.syncAndFetch("Week"))->totalWords, 2) << "periods are told apart by case";
    clock.advance(50s);
    EXPECT_EQ(await(stats.syncAndFetch("week"))->totalWords, 3);

    stats.addStat(4, 400, std::nullopt);
    EXPECT_EQ(await(stats.syncAndFetch("week"))->totalWords, 4) << "a new statistic asks again";

    auth.clearSession();
    signIn("token-1");
    EXPECT_EQ(await(stats.syncAndFetch("week"))->totalWords, 5) << "a new session asks again";
    auth.clearSession();
    EXPECT_EQ(await(stats.syncAndFetch("week")), std::nullopt);
    EXPECT_EQ(answers, 5);
}

TEST_F(StatsFetchTest, FiguresAreAskedForOnceAPushUnderWayHasEnded)
{
    // The first push hangs until it gives up; the one after it arrives.
    int pushes = 0;
    peer.on("POST", "/v1/stats/sessions", [&](const ScriptedPeer::Request&) {
        return ++pushes == 1 ? std::nullopt : std::optional(Response::text(204, ""));
    });
    stats.addStat(4, 400, std::nullopt);
    ASSERT_TRUE(eventually([&] { return pushes == 1; }));
    auto figures = stats.syncAndFetch("day");
    drainEvents();
    EXPECT_TRUE(peer.requestsTo("/v1/stats").empty()) << "asked while the statistic was still on its way";

    clock.advance(APIClient::resourceTimeout);
    const auto answer = await(std::move(figures));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->totalWords, 1);
    EXPECT_EQ(pushes, 2);
    EXPECT_TRUE(stats.pendingStats().empty());
    const auto& requests = peer.requests();
    EXPECT_EQ(requests.back().path, "/v1/stats") << "asked after the statistic arrived";
}

TEST_F(StatsFetchTest, AnnouncedEventsWaitInOrderUntilTaken)
{
    peer.on("GET", "/v1/stats",
        Response::json(200,
            statsAnswer("day", 1,
                R"([{"type": "level_up", "level": 2}, {"type": "achievement_unlocked", "key": "novelist"},
            {"type": "milestone_reached", "name": "B"}])")));
    await(stats.syncAndFetch("day"));
    await(stats.syncAndFetch("day"));
    EXPECT_EQ(stats.consumeNextEvent()->level, 2);
    EXPECT_EQ(stats.consumeNextEvent()->key, "novelist");
    EXPECT_EQ(stats.consumeNextEvent()->name, "B");
    EXPECT_EQ(stats.consumeNextEvent().has_value(), false) << "a cached answer announces nothing again";
}

TEST_F(StatsFetchTest, AFailureKeepsWhatWasThereAndSaysWhy)
{
    await(stats.syncAndFetch("month"));
    struct Case {
        Response answer;
        QString error;
    };
    for (const auto& [answer, error] : {
             Case{Response::text(500, "oops"), "Formatting failed (HTTP 500): oops"},
             Case{Response::json(200, R"({"period": "day", "total_words": 1})"), "\"avgWpm\" is missing"},
             Case{Response::json(
                      200, QString(statsAnswer("day", 1)).replace("\"level\": 2", "\"level\": \"2\"").toUtf8()),
                 "\"rank.level\" is not a whole number"},
         }) {
        peer.on("GET", "/v1/stats", answer);
        EXPECT_EQ(await(stats.syncAndFetch("day")), std::nullopt);
        EXPECT_THAT(stats.lastSyncError().value_or(""), HasText(error));
    }
    EXPECT_EQ(stats.latestGamification()->rank.level, 2) << "from the month's answer";
    EXPECT_EQ(await(stats.syncAndFetch("month"))->totalWords, 1);
}

TEST_F(StatsFetchTest, TheHeatMapStaysWithoutASession)
{
    int changes = 0;
    QObject::connect(&stats, &StatsSyncManager::heatmapDataChanged, [&] { ++changes; });
    await(stats.fetchHeatmap(12));
    await(stats.fetchHeatmap(12));
    EXPECT_EQ(peer.requestsTo("/v1/stats/heatmap").at(0).query.queryItemValue("months"), "12");
    ASSERT_EQ(stats.heatmapData()->days.size(), 1U);
    EXPECT_EQ(changes, 1) << "the same days again are no change";

    auth.clearSession();
    await(stats.fetchHeatmap(12));
    EXPECT_EQ(peer.requestsTo("/v1/stats/heatmap").size(), 2U);
}

TEST_F(StatsFetchTest, OneAccountsFiguresAreNotShownToTheNext)
{
    peer.on("GET", "/v1/stats", Response::json(200, statsAnswer("day", 1, R"([{"type": "level_up"}])")));
    await(stats.syncAndFetch("day"));
    await(stats.fetchHeatmap(12));
    auth.clearSession();
    EXPECT_EQ(stats.latestGamification().has_value(), false);
    EXPECT_EQ(stats.heatmapData().has_value(), false);
    EXPECT_TRUE(stats.pendingEvents().empty());

    signIn("token-2");
    peer.on("GET", "/v1/stats", [&](const ScriptedPeer::Request&) {
        auth.clearSession();
        signIn("token-3");
        return Response::json(200, statsAnswer("day", 99, R"([{"type": "level_up"}])"));
    });
    peer.on("GET", "/v1/stats/heatmap", [&](const ScriptedPeer::Request&) {
        auth.clearSession();
        return Response::json(401, "{}");
    });
    EXPECT_EQ(await(stats.syncAndFetch("day")), std::nullopt);
    signIn("token-4");
    await(stats.fetchHeatmap(12));
    EXPECT_EQ(auth.sessionToken(), std::nullopt) << "the handler ended it, not the late refusal";
    EXPECT_EQ(stats.latestGamification().has_value(), false);
    EXPECT_TRUE(stats.pendingEvents().empty());
}

} // namespace
} // namespace vocto
