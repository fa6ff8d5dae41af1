#include "VoctoKit/base/Json.h"
#include "support/Testing.h"

#include <QTimeZone>

namespace vocto::json {
namespace {

enum class Shade { light, dark };

constexpr auto rawValues(Shade)
{
    return std::to_array<RawValue<Shade>>({{Shade::light, "light"}, {Shade::dark, "dark"}});
}

struct Item {
    QString name;
    std::optional<qint64> count;

    bool operator==(const Item&) const = default;
    static constexpr auto jsonFields() { return std::tuple{Field{"name", &Item::name}, Field{"count", &Item::count}}; }
};

struct Order {
    QUuid id;
    qint64 position = 0;
    Shade shade = Shade::light;
    QDateTime placedAt;
    std::vector<Item> items;
    QMap<QString, QString> labels;

    bool operator==(const Order&) const = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{Field{"id", &Order::id}, Field{"position", &Order::position}, Field{"shade", &Order::shade},
            Field{"placed_at", &Order::placedAt}, Field{"items", &Order::items}, Field{"labels", &Order::labels}};
    }
};

const QByteArray order = R"({"id": "0B8D3A0E-54B2-4C58-9C7D-2F3D0A9E1B11", "position": 9007199254740993,
    "shade": "dark", "placed_at": "2026-12-29T08:00:00Z", "extra": [1, 2],
    "items": [{"name": "a", "count": null}, {"name": "b", "count": -5}], "labels": {"uk": "Так"}})";

TEST(Json, ReadsARecordWithAllItsKinds)
{
    const auto decoded = decode<Order>(order);
    EXPECT_EQ(decoded.id, QUuid::fromString(QString("0b8d3a0e-54b2-4c58-9c7d-2f3d0a9e1b11")));
    EXPECT_EQ(decoded.position, 9007199254740993); // beyond what a double holds exactly
    EXPECT_EQ(decoded.shade, Shade::dark);
    EXPECT_EQ(decoded.placedAt, QDateTime(QDate(2026, 12, 29), QTime(8, 0), QTimeZone::utc()));
    EXPECT_EQ(decoded.items, (std::vector<Item>{{"a", std::nullopt}, {"b", -5}}));
    EXPECT_EQ(decoded.labels.value("uk"), QString::fromUtf8("Так"));
    EXPECT_EQ(decode<Order>(encode(decoded)), decoded);
}

TEST(Json, LeavesAnAbsentOptionalOut)
{
    EXPECT_EQ(encode(Item{"a", std::nullopt}), R"({"name":"a"})");
    EXPECT_EQ(encode(Item{"a", 3}), R"({"count":3,"name":"a"})");
}

TEST(Json, AFailureNamesTheKeyAndWhatIsWrong)
{
    const auto failure = [](const QByteArray& document) { return failureOf([&] { decode<Order>(document); }); };
    auto object = parse(order).toObject();
    const auto without = [&](const QString& key) {
        auto copy = object;
        copy.remove(key);
        return serialize(copy);
    };
    const auto with = [&](const QString& key, const QJsonValue& value) {
        auto copy = object;
        copy.insert(key, value);
        return serialize(copy);
    };
    EXPECT_EQ(failure(without("position")), R"(The data couldn't be read: "position" is missing.)");
    EXPECT_THAT(failure(with("position", 1.5)), HasText(R"("position" is not a whole number)"));
    EXPECT_THAT(failure(with("position", "7")), HasText(R"("position" is not a whole number)"));
    EXPECT_THAT(failure(with("shade", "Dark")), HasText(R"("shade" is not one of the known names)"));
    EXPECT_THAT(failure(with("id", "not-an-id")), HasText(R"("id" is not a UUID)"));
    EXPECT_THAT(failure(with("placed_at", "2026-12-29T08:00:00")), HasText("is not an ISO 8601 date"));
    EXPECT_THAT(failure(with("items", QJsonArray{QJsonObject{{"name", "a"}}, QJsonObject{{"count", 1}}})),
        HasText(R"("items.1.name" is missing)"));
    EXPECT_THAT(failure(with("labels", QJsonObject{{"uk", 1}})), HasText(R"("labels.uk" is not a string)"));
    EXPECT_THAT(failure(with("position", QJsonValue::Null)), HasText(R"("position" is not a whole number)"));
}

TEST(Json, RangesAreCheckedForSmallerNumbers)
{
    EXPECT_EQ(fromValue<int>(QJsonValue(qint64(2147483647))), 2147483647);
    EXPECT_THAT(failureOf([] { fromValue<int>(QJsonValue(qint64(2147483648))); }), HasText("is not in range"));
    EXPECT_THAT(failureOf([] { fromValue<float>(QJsonValue(1e300)); }), HasText("is not in range"));
    EXPECT_THAT(failureOf([] { fromValue<bool>(QJsonValue(1)); }), HasText("is not true or false"));
}

TEST(Json, RefusesWhatIsNoDocument)
{
    for (const QByteArray bytes : {"", "{", "\"text\"", "{\"name\": \"caf\xc3\"}", "[1,]"})
        EXPECT_THROW(parse(bytes), DecodingError) << bytes.toStdString();
    EXPECT_EQ(tryDecode<Item>("nonsense"), std::nullopt);
    EXPECT_EQ(tryDecode<Item>(R"({"name": "x"})"), (Item{"x", std::nullopt}));
}

} // namespace
} // namespace vocto::json
