#include "ServiceFixture.h"

#include <QJsonArray>

namespace vocto::local {

namespace {

class StatsTest : public ServiceTest {
protected:
    Answer push(const QJsonArray& sessions)
    {
        return sendJson("POST", "/v1/stats/sessions", QJsonObject{{"sessions", sessions}}, token);
    }
    static QJsonObject dictation(const QString& id, int words, int durationMs, const QString& recordedAt)
    {
        return {{"client_id", id}, {"word_count", words}, {"duration_ms", durationMs}, {"recorded_at", recordedAt}};
    }
    QJsonObject figures(const QString& period) { return send("GET", "/v1/stats?period=" + period, {}, token).json(); }

    QString token = signIn();
};

TEST_F(StatsTest, CountsEachDictationOnceHoweverOftenItArrives)
{
    const auto one = dictation("A", 120, 60'000, "2026-03-10T08:00:00Z");
    EXPECT_EQ(push({one}).status, 204);
    EXPECT_EQ(push({one, dictation("B", 30, 30'000, "2026-03-10T09:15:00Z")}).status, 204);
    const auto day = figures("day");
    EXPECT_EQ(day.value("total_words"), 150);
    EXPECT_EQ(day.value("sessions"), 2);
}

TEST_F(StatsTest, ComputesTotalsChartAndStreak)
{
    auto detailed = dictation("A", 100, 60'000, "2026-03-10T08:10:00Z");
    detailed.insert("provider", "local");
    detailed.insert("transcription_ms", 420);
    push({detailed, dictation("B", 50, 15'000, "2026-03-10T08:40:00Z"),
        dictation("C", 40, 60'000, "2026-03-09T20:00:00Z"), dictation("D", 10, 60'000, "2026-03-08T12:00:00Z"),
        dictation("E", 99, 60'000, "2026-03-01T12:00:00Z")});

    const auto day = figures("day");
    EXPECT_EQ(day.value("period"), "day");
    EXPECT_EQ(day.value("total_words"), 150);
    EXPECT_EQ(day.value("avg_wpm"), 120); // 150 words in 75 s
    EXPECT_EQ(day.value("best_wpm"), 200);
    EXPECT_EQ(day.value("streak"), 3);
    const auto hours = day.value("chart").toArray();
    ASSERT_EQ(hours.size(), 10); // midnight to the current hour, 09:00
    EXPECT_EQ(hours[8].toObject(), (QJsonObject{{"hour", "08:00"}, {"words", 150}, {"avg_wpm", 120}, {"sessions", 2}}));
    EXPECT_EQ(hours[9].toObject().value("sessions"), 0);

    const auto week = figures("week");
    EXPECT_EQ(week.value("total_words"), 200);
    const auto days = week.value("chart").toArray();
    ASSERT_EQ(days.size(), 7);
    EXPECT_EQ(days[0].toObject().value("date"), "2026-03-04");
    EXPECT_EQ(days[6].toObject().value("date"), "2026-03-10");
    EXPECT_EQ(days[5].toObject().value("words"), 40);
    EXPECT_EQ(figures("month").value("total_words"), 299);
    const auto month = figures("month").value("chart").toArray();
    ASSERT_EQ(month.size(), 10) << "the month so far";
    EXPECT_EQ(month[0].toObject().value("date"), "2026-03-01");
}

TEST_F(StatsTest, KeepsTheStreakUntilTheDayIsOver)
{
    push({dictation("A", 10, 1000, "2026-03-09T10:00:00Z"), dictation("B", 10, 1000, "2026-03-08T10:00:00Z")});
    EXPECT_EQ(figures("week").value("streak"), 2);
    clock.advance(24h);
    EXPECT_EQ(figures("week").value("streak"), 0);
}

TEST_F(StatsTest, DrawsTheHeatMapOfActiveDays)
{
    push({dictation("A", 10, 1000, "2026-03-10T08:00:00Z"), dictation("B", 5, 1000, "2026-03-10T09:00:00Z"),
        dictation("C", 7, 1000, "2025-12-24T09:00:00Z"), dictation("D", 7, 1000, "2025-03-10T09:00:00Z")});
    const auto days = send("GET", "/v1/stats/heatmap?months=12", {}, token).json().value("days").toArray();
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days[0].toObject(), (QJsonObject{{"date", "2025-12-24"}, {"words", 7}, {"sessions", 1}}));
    EXPECT_EQ(days[1].toObject(), (QJsonObject{{"date", "2026-03-10"}, {"words", 15}, {"sessions", 2}}));
    for (const QString months : {"0", "37", "twelve", ""})
        EXPECT_EQ(send("GET", "/v1/stats/heatmap?months=" + months, {}, token).status, 400);
}

TEST_F(StatsTest, RefusesABatchWithABadRecordWhole)
{
    const auto good = dictation("A", 10, 1000, "2026-03-10T08:00:00Z");
    auto noDate = good;
    noDate.remove("recorded_at");
    auto localTime = good;
    localTime["recorded_at"] = "2026-03-10T08:00:00";
    auto negative = good;
    negative["word_count"] = -3;
    auto fraction = good;
    fraction["duration_ms"] = 1.5;
    auto wrongType = good;
    wrongType["provider"] = 7;
    // 2^31 words in 1 ms once made an average of 1.3e14 words a minute.
    const auto absurd = dictation("F", std::numeric_limits<int>::max(), 1, "2026-03-10T08:00:00Z");
    const auto wordsInNoTime = dictation("G", 1, 0, "2026-03-10T08:00:00Z");
    auto endless = good;
    endless["duration_ms"] = 100'000'000;
    for (const auto& bad : {noDate, localTime, negative, fraction, wrongType, absurd, wordsInNoTime, endless})
        EXPECT_EQ(push({good, bad}).status, 400);
    EXPECT_EQ(figures("day").value("sessions"), 0);
    EXPECT_EQ(send("GET", "/v1/stats?period=year", {}, token).status, 400);
}

} // namespace

} // namespace vocto::local
