#include "VoctoKit/account/GamificationRecords.h"
#include "VoctoKit/data/ResourceBundle.h"
#include "VoctoKit/service/StatsRecords.h"
#include "support/Testing.h"

namespace vocto {
namespace {

QJsonObject summary()
{
    return json::parse(R"({
        "rank": {"level": 3, "name": "Speaker", "totalWords": 4200, "nextThreshold": 10000, "progress": 0.42},
        "streak": {"current": 4, "best": 9, "freezesRemaining": 1, "freezeUsedToday": false},
        "achievements": [{"key": "first_words", "unlockedAt": "2026-02-01T08:00:00Z"}],
        "achievementsTotal": 14,
        "challenge": {"type": "words_500", "description": "Say 500 words", "target": 500, "progress": 120,
                      "completed": false, "weekStart": "2026-02-23"},
        "records": {"bestWpmEver": 151, "longestSessionMs": 93000, "mostWordsDay": 2100, "mostProductiveWeekday": 2},
        "milestone": {"currentBook": "The Little Prince", "currentBookWords": 17000, "nextBook": "Animal Farm",
                      "nextBookWords": 30000, "progress": 1},
        "newEvents": [{"type": "level_up", "level": 3, "name": "Speaker"}, {"type": "achievement_unlocked"}]
    })")
        .toObject();
}

TEST(GamificationRecords, ReadsAWholeSummary)
{
    const auto state = json::fromValue<GamificationState>(summary());
    EXPECT_EQ(state.rank.totalWords, 4200);
    EXPECT_DOUBLE_EQ(state.milestone.progress, 1.0) << "a whole number is a number too";
    EXPECT_EQ(state.challenge->target, 500);
    EXPECT_EQ(state.achievements.at(0).unlockedAt, "2026-02-01T08:00:00Z");
    EXPECT_EQ(state.records.mostProductiveWeekday, 2);
    ASSERT_EQ(state.newEvents.size(), 2U);
    EXPECT_EQ(state.newEvents[0].level, 3);
    EXPECT_EQ(state.newEvents[1].key, std::nullopt);
    EXPECT_EQ(state.newEvents[1].name, std::nullopt);
}

TEST(GamificationRecords, TheChallengeMayBeMissingAndNothingElse)
{
    auto noChallenge = summary();
    noChallenge["challenge"] = QJsonValue::Null;
    EXPECT_EQ(json::fromValue<GamificationState>(noChallenge).challenge.has_value(), false);
    noChallenge.remove("challenge");
    EXPECT_EQ(json::fromValue<GamificationState>(noChallenge).challenge.has_value(), false);

    for (const auto* damage : {"newEvents", "records", "rank.level", "streak.freezeUsedToday", "event.type"}) {
        auto broken = summary();
        const auto path = QString(damage).split('.');
        if (path.size() == 1) {
            broken.remove(path[0]);
        } else if (path[0] == "event") {
            broken["newEvents"] = QJsonArray{QJsonObject{{"key", "novelist"}}};
        } else {
            auto inner = broken[path[0]].toObject();
            inner[path[1]] = "wrong";
            broken[path[0]] = inner;
        }
        EXPECT_THROW(json::fromValue<GamificationState>(broken), json::DecodingError) << damage;
    }
}

TEST(GamificationRecords, CountsReachBeyondThirtyTwoBits)
{
    constexpr qint64 large = 5'000'000'000;
    auto state = summary();
    for (const auto* card : {"records", "streak"}) {
        auto inner = state[card].toObject();
        for (const auto& key : inner.keys()) {
            if (inner[key].isDouble())
                inner[key] = large;
        }
        state[card] = inner;
    }
    const auto read = json::fromValue<GamificationState>(state);
    EXPECT_EQ(read.records.longestSessionMs, large);
    EXPECT_EQ(read.records.mostWordsDay, large);
    EXPECT_EQ(read.streak.best, large);

    const auto day =
        json::fromValue<HeatmapDay>(QJsonObject{{"date", "2026-03-01"}, {"words", large}, {"sessions", 1}});
    EXPECT_EQ(day.words, large);
}

TEST(AchievementCatalogue, HoldsTheFourteenInTheirOrder)
{
    const auto& all = AchievementDefinition::all();
    ASSERT_EQ(all.size(), 14U);
    EXPECT_EQ(all.front().key, "first_words");
    EXPECT_EQ(all.back().icon, "crown");
    EXPECT_EQ(std::ranges::count(all, QString("flame"), &AchievementDefinition::icon), 2);
    // Kept in English, and translated where the dashboard shows them.
    EXPECT_EQ(all[7].description, "Two or more platforms");
    EXPECT_EQ(
        ResourceBundle::localized(all[7].description.toUtf8().constData(), QLocale("uk")), "Дві чи більше платформ");
}

} // namespace
} // namespace vocto
