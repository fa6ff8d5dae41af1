#include "VoctoKit/dictation/ServerCleanupBackend.h"
#include "VoctoKit/account/AuthManager.h"
#include "VoctoKit/service/ServiceSession.h"
#include "support/FakeClock.h"
#include "support/ScriptedPeer.h"
#include "support/TestData.h"
#include "support/Testing.h"

namespace vocto {
namespace {

class ServerCleanupBackendTest : public testing::Test {
protected:
    ServerCleanupBackendTest()
    {
        auth.saveWebSession("session-token", clock.now().addDays(30).toString(Qt::ISODate), "a@b.c", "apple");
        peer.on("POST", "/v1/format", ScriptedPeer::Response::json(200, R"({"text": "Cleaned up."})"));
    }

    FakeClock clock;
    ScriptedPeer peer;
    ServiceSession network{Endpoints{.apiOrigin = peer.origin()}, clock, {}};
    TestData data;
    AuthManager auth{data.settings, data.keychain, network};
    ServerCleanupBackend backend{auth, data.settings, network};
};

TEST_F(ServerCleanupBackendTest, FormatsWithTheSettingsOfTheMomentAndTheContextsVocabulary)
{
    data.settings.setTone("casual");
    data.settings.setTranslateMode(true);
    data.settings.setTargetLanguage(Language::german);
    const CleanupContext context{.ocrText = "private window text", .dictionaryHints = {"Vocto"}, .tone = "formal"};
    EXPECT_EQ(await(backend.cleanup("cleaned up", context)), "Cleaned up.");

    const auto request = peer.requestsTo("/v1/format").at(0);
    EXPECT_EQ(request.header("authorization"), "Bearer session-token");
    const auto body = request.json();
    EXPECT_EQ(body["text"].toString(), "cleaned up");
    EXPECT_EQ(body["tone"].toString(), "casual");
    EXPECT_TRUE(body["translate"].toBool());
    EXPECT_EQ(body["target_language"].toString(), "de");
    EXPECT_EQ(body["dictionary"].toArray(), QJsonArray{"Vocto"});
    EXPECT_FALSE(request.body.contains("private window text"));
}

TEST_F(ServerCleanupBackendTest, FailsSignedOutBeforeSendingAnything)
{
    auth.clearSession();
    EXPECT_EQ(
        failureOf([&] { await(backend.cleanup("text", std::nullopt)); }), "Not signed in. Please sign in with Apple.");
    EXPECT_TRUE(peer.requests().empty());
}

TEST_F(ServerCleanupBackendTest, PassesTheServicesRefusalOn)
{
    peer.on("POST", "/v1/format", ScriptedPeer::Response::text(503, "overloaded"));
    EXPECT_EQ(
        failureOf([&] { await(backend.cleanup("text", std::nullopt)); }), "Formatting failed (HTTP 503): overloaded");
}

} // namespace
} // namespace vocto
