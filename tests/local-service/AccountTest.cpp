#include "ServiceFixture.h"

#include <QJsonArray>

namespace vocto::local {

namespace {

using AccountTest = ServiceTest;

TEST_F(AccountTest, KeepsTheNamesThatTheUserGives)
{
    const auto token = signIn();
    EXPECT_EQ(send("GET", "/v1/me", {}, token).json(),
        (QJsonObject{{"email", ""}, {"provider", "local"}, {"first_name", ""}, {"last_name", ""}}));
    const auto renamed =
        sendJson("PATCH", "/v1/me", QJsonObject{{"first_name", "Олена"}, {"last_name", "Kovalenko"}}, token).json();
    EXPECT_EQ(renamed.value("first_name"), "Олена");
    EXPECT_EQ(send("GET", "/v1/me", {}, token).json().value("last_name"), "Kovalenko");
    EXPECT_EQ(sendJson("PATCH", "/v1/me", QJsonObject{{"first_name", "only one"}}, token).status, 400);
}

TEST_F(AccountTest, ListsDevicesAndSignsOutTheOneRemoved)
{
    const auto first = signIn("DEVICE-1");
    clock.advance(1h);
    const auto second = signIn("DEVICE-2");
    const auto again = signIn("DEVICE-1");

    const auto devices = send("GET", "/v1/me/devices", {}, second).json().value("devices").toArray();
    ASSERT_EQ(devices.size(), 2);
    const auto one = devices[0].toObject();
    EXPECT_EQ(one.value("device_id"), "DEVICE-1");
    EXPECT_EQ(one.value("platform"), "unknown");
    EXPECT_EQ(one.value("last_seen_at"), "2026-03-10T10:30:00.000Z");
    EXPECT_EQ(one.value("is_current"), false);
    EXPECT_EQ(devices[1].toObject().value("is_current"), true);

    const auto path = QString("/v1/me/devices/%1").arg(one.value("id").toInteger());
    EXPECT_EQ(send("DELETE", path, {}, second).status, 204);
    EXPECT_EQ(send("GET", "/v1/me", {}, first).status, 401);
    EXPECT_EQ(send("GET", "/v1/me", {}, again).status, 401);
    EXPECT_EQ(send("GET", "/v1/me", {}, second).status, 200);
    EXPECT_EQ(send("DELETE", path, {}, second).status, 404);
}

TEST_F(AccountTest, DeletingTheAccountLeavesNothing)
{
    const auto token = signIn();
    sendJson("PATCH", "/v1/me", QJsonObject{{"first_name", "A"}, {"last_name", "B"}}, token);
    sendJson("POST", "/v1/dictionary/events",
        QJsonObject{{"events",
            QJsonArray{QJsonObject{{"op", "add"}, {"id", "6F9619FF-8B86-D011-B42D-00C04FC964FF"}, {"text", "Vocto"}}}}},
        token);
    EXPECT_EQ(send("DELETE", "/v1/me/account", {}, token).status, 200);
    EXPECT_EQ(send("GET", "/v1/me", {}, token).status, 401);

    const auto fresh = signIn();
    EXPECT_EQ(send("GET", "/v1/me", {}, fresh).json().value("first_name"), "");
    EXPECT_EQ(send("GET", "/v1/dictionary/events", {}, fresh).json(),
        (QJsonObject{{"events", QJsonArray{}}, {"last_event_id", 0}}));
    EXPECT_EQ(send("GET", "/v1/me/devices", {}, fresh).json().value("devices").toArray().size(), 1);
}

TEST_F(AccountTest, OffersOnlyTheToneItHasAndRewritesNothing)
{
    const auto token = signIn();
    const auto tones = send("GET", "/v1/tones", {}, token).json().value("tones").toArray();
    ASSERT_EQ(tones.size(), 1);
    EXPECT_EQ(tones[0].toObject().value("id"), "none");

    const QJsonObject request{{"text", "hello there"}, {"translate", false}, {"target_language", "en"},
        {"tone", "none"}, {"dictionary", QJsonArray{}}, {"languages", QJsonArray{"en"}}};
    EXPECT_EQ(sendJson("POST", "/v1/format", request, token).json(), (QJsonObject{{"text", "hello there"}}));
    auto formal = request;
    formal["tone"] = "formal";
    EXPECT_EQ(sendJson("POST", "/v1/format", formal, token).errorCode(), "tone_unsupported");
    auto translated = request;
    translated["translate"] = true;
    EXPECT_EQ(sendJson("POST", "/v1/format", translated, token).errorCode(), "translation_unsupported");
}

} // namespace

} // namespace vocto::local
