#include "VoctoKit/service/ProfileRecords.h"
#include "VoctoKit/service/StatsRecords.h"
#include "VoctoKit/service/SyncRecords.h"
#include "VoctoKit/service/TranscriptionRecords.h"
#include "support/Testing.h"

#include <QTimeZone>

namespace vocto {
namespace {

QStringList keysOf(const QByteArray& document)
{
    return json::parse(document).toObject().keys();
}

template <typename T>
bool reads(const QByteArray& document)
{
    return json::tryDecode<T>(document).has_value();
}

TEST(ServiceRecords, EventPayloadsLeaveAbsentMembersOut)
{
    EXPECT_EQ(keysOf(json::encode(DictEventPayload{"delete", "ID", {}, {}})), QStringList({"id", "op"}));
    EXPECT_EQ(keysOf(json::encode(DictEventPayload{"add", "ID", "Vocto", {}})), QStringList({"id", "op", "text"}));
    EXPECT_EQ(keysOf(json::encode(SnippetEventPayload{"edit", "ID", "sig", "Best"})),
        QStringList({"content", "id", "name", "op"}));
}

TEST(ServiceRecords, PullAnswersReadWholeOrNotAtAll)
{
    const auto pulled = json::decode<DictPullResponse>(
        R"({"events": [{"op": "add", "id": "A", "replacement": null, "timestamp": "t"}], "last_event_id": 4294967296})");
    ASSERT_EQ(pulled.events.size(), 1U);
    EXPECT_EQ(pulled.events[0].text, std::nullopt);
    EXPECT_EQ(pulled.events[0].replacement, std::nullopt);
    EXPECT_EQ(pulled.lastEventID, 4294967296LL);
    EXPECT_TRUE(json::decode<SnippetPullResponse>(R"({"events": [], "last_event_id": 0})").events.empty());
    EXPECT_FALSE(reads<DictPullResponse>(R"({"events": [{"op": "add", "id": "A", "timestamp": "t"},
        {"op": "add", "id": "B"}], "last_event_id": 2})"));
    EXPECT_FALSE(reads<SnippetPullResponse>(R"({"events": [{"op": "add", "id": "A", "name": 5, "timestamp": "t"}],
        "last_event_id": 2})"));
    EXPECT_FALSE(reads<DictPullResponse>(R"({"events": [], "last_event_id": 1.5})"));
}

TEST(ServiceRecords, TheStreamingTokenLastsFiveMinutesUnlessTheServiceSaysOtherwise)
{
    EXPECT_EQ(json::decode<DeepgramTokenResponse>(R"({"token": "t"})").expiresIn, 300);
    EXPECT_EQ(json::decode<DeepgramTokenResponse>(R"({"token": "t", "expires_in": null})").expiresIn, 300);
    EXPECT_EQ(json::decode<DeepgramTokenResponse>(R"({"token": "t", "expires_in": 60})").expiresIn, 60);
    EXPECT_FALSE(reads<DeepgramTokenResponse>(R"({"token": "t", "expires_in": "60"})"));
}

TEST(ServiceRecords, RequiredMembersMustBeThereWithTheirType)
{
    EXPECT_TRUE(reads<WSTranscribeResult>(
        R"({"type": "result", "text": "a", "raw_text": "a", "provider": "p", "latency_ms": 5, "extra": 1})"));
    EXPECT_FALSE(reads<WSTranscribeResult>(R"({"type": "result", "text": "a", "raw_text": "a", "provider": "p"})"));
    EXPECT_FALSE(reads<WSTranscribeResult>(
        R"({"type": "result", "text": "a", "raw_text": null, "provider": "p", "latency_ms": 5})"));
    EXPECT_TRUE(reads<SyncResponse>(R"({"applied": 1, "last_event_id": 42})"));
    EXPECT_FALSE(reads<SyncResponse>(R"({"last_event_id": 42})"));
    EXPECT_FALSE(reads<MeResponse>(R"({"email": "e", "provider": "p", "first_name": null, "last_name": "l"})"));
    EXPECT_FALSE(reads<MeResponse>(R"({"email": "e", "provider": "p", "first_name": "f"})"));
    EXPECT_FALSE(reads<DailyCost>(
        R"({"date": "d", "hour": "3", "total_cost_usd": 1, "audio_minutes": 1, "transcriptions": 1, "providers": []})"));
}

TEST(ServiceRecords, AStatisticGoesOutToTheWholeSecondWithOnlyTheMembersItHas)
{
    const auto at = QDateTime(QDate(2026, 3, 1), QTime(12, 0, 0, 900), QTimeZone::utc());
    const auto bare = json::parse(json::encode(SessionStatPayload{.clientId = "ID", .recordedAt = at})).toObject();
    EXPECT_EQ(bare.keys(), QStringList({"client_id", "duration_ms", "recorded_at", "word_count"}));
    EXPECT_EQ(bare.value("recorded_at").toString(), "2026-03-01T12:00:00Z");
    const auto full = json::parse(json::encode(SessionStatPayload{.clientId = "ID", .recordedAt = at, .tone = "none"}));
    EXPECT_EQ(full.toObject().value("tone").toString(), "none");
}

TEST(ServiceRecords, StatisticsReadFromSnakeAndCamelCaseAlike)
{
    const QByteArray snake = R"({"period": "day", "total_words": 10, "avg_wpm": 90, "best_wpm": 120, "sessions": 2,
        "streak": 1, "chart": [{"words": 1, "avg_wpm": 2, "sessions": 3}], "gamification": {"achievements_total": 14}})";
    const QByteArray camel = R"({"period": "day", "totalWords": 10, "avgWpm": 90, "bestWpm": 120, "sessions": 2,
        "streak": 1, "chart": [{"words": 1, "avgWpm": 2, "sessions": 3}], "gamification": {"achievementsTotal": 14}})";
    const auto read = [](const QByteArray& bytes) {
        return json::fromValue<StatsResponse>(fromSnakeCase(json::parse(bytes)));
    };
    EXPECT_EQ(read(snake), read(camel));
    EXPECT_EQ(read(snake).totalWords, 10);
    EXPECT_EQ(read(snake).gamification->value("achievementsTotal").toInt(), 14);
    EXPECT_EQ(read(R"({"period": "day", "totalWords": 1, "avgWpm": 1, "bestWpm": 1, "sessions": 1, "streak": 1,
        "chart": [], "gamification": null})")
                  .gamification,
        std::nullopt);
    EXPECT_THROW(read(R"({"period": "day", "totalWords": 1, "avgWpm": 1, "bestWpm": 1, "sessions": 1, "streak": 1})"),
        json::DecodingError);
    EXPECT_FALSE(json::tryDecode<ChartPoint>(R"({"hour": 3, "words": 1, "avgWpm": 1, "sessions": 1})"));
}

TEST(ServiceRecords, SnakeCaseKeysBecomeLowerCamelCase)
{
    EXPECT_EQ(keyFromSnakeCase("total_words"), "totalWords");
    EXPECT_EQ(keyFromSnakeCase("avg_WPM"), "avgWpm");
    EXPECT_EQ(keyFromSnakeCase("_private_key_"), "_privateKey_");
    EXPECT_EQ(keyFromSnakeCase("double__gap"), "doubleGap");
    EXPECT_EQ(keyFromSnakeCase("alreadyCamel"), "alreadyCamel");
    EXPECT_EQ(keyFromSnakeCase("__"), "__");
}

TEST(ServiceRecords, UsageReadsWithoutItsDailyList)
{
    const QByteArray head = R"({"period": "month", "total_transcriptions": 3, "total_audio_minutes": 1.5,
        "total_format_tokens": 5000000000, "total_cost_usd": 0.25)";
    EXPECT_TRUE(json::decode<UsageResponse>(head + R"(, "provider_costs": []})").dailyCosts.empty());
    EXPECT_TRUE(
        json::decode<UsageResponse>(head + R"(, "provider_costs": [], "daily_costs": null})").dailyCosts.empty());
    EXPECT_FALSE(reads<UsageResponse>(head + "}"));
}

TEST(ServiceRecords, DeviceDatesReadWithOrWithoutFractions)
{
    const auto device = [](const QString& date) {
        return QString(R"({"devices": [{"id": 7, "device_id": "d", "platform": "linux", "last_seen_at": "%1",
            "is_current": true}]})")
            .arg(date)
            .toUtf8();
    };
    const auto whole = json::decode<DevicesResponse>(device("2026-01-02T03:04:05Z")).devices.at(0).lastSeenAt.value;
    const auto fine = json::decode<DevicesResponse>(device("2026-01-02T03:04:05.678Z")).devices.at(0).lastSeenAt.value;
    EXPECT_EQ(whole.msecsTo(fine), 678);
    EXPECT_EQ(parseInternetDate("2026-01-02T03:04:05.123456+02:00")->toUTC(),
        QDateTime(QDate(2026, 1, 2), QTime(1, 4, 5, 123), QTimeZone::utc()));
    for (const auto* bad : {"", "2026-01-02", "2026-01-02 03:04:05Z", "2026-13-02T03:04:05Z"})
        EXPECT_THAT(failureOf([&] { json::decode<DevicesResponse>(device(bad)); }),
            HasText(QString("Invalid ISO-8601 date: ") + bad))
            << bad;
    EXPECT_FALSE(reads<DevicesResponse>(R"({"devices": [{"id": 7, "device_id": "d", "platform": "linux",
        "last_seen_at": "2026-01-02T03:04:05Z"}]})"));
}

} // namespace
} // namespace vocto
