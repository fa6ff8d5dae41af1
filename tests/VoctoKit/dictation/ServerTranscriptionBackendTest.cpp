#include "VoctoKit/dictation/ServerTranscriptionBackend.h"
#include "VoctoKit/account/AuthManager.h"
#include "VoctoKit/service/VoctoWebSocket.h"
#include "support/FakeClock.h"
#include "support/ScriptedPeer.h"
#include "support/TestData.h"
#include "support/Testing.h"

namespace vocto {
namespace {

using PeerSocket = ScriptedPeer::PeerSocket;

class ServerTranscriptionBackendTest : public testing::Test {
protected:
    ServerTranscriptionBackendTest()
    {
        auth.saveWebSession("session-token", clock.now().addDays(30).toString(Qt::ISODate), "a@b.c", "apple");
        peer.onText([this](PeerSocket& client, const QString& text) {
            const auto type = QJsonDocument::fromJson(text.toUtf8()).object().value("type").toString();
            if (type == "auth")
                client.sendJson({{"type", "auth_ok"}});
            else if (type == "transcribe")
                client.sendJson(answerToTranscribe);
        });
        peer.on("POST", "/v1/transcribe",
            ScriptedPeer::Response::json(200, R"({"text": " over https ", "provider": "p"})"));
        backend.setWebSocket(&socket);
    }

    void connectSocket()
    {
        socket.connect("session-token");
        ASSERT_TRUE(eventually([&] { return socket.isConnected(); }));
    }

    TranscriptionResult transcribe(QByteArray audio = "m4a bytes")
    {
        return await(
            backend.transcribe(std::move(audio), {Language::automatic, Language::english}, Language::automatic));
    }

    FakeClock clock;
    ScriptedPeer peer;
    ServiceSession network{Endpoints{.apiOrigin = peer.origin()}, clock, {}};
    TestData data;
    AuthManager auth{data.settings, data.keychain, network};
    VoctoWebSocket socket{network};
    ServerTranscriptionBackend backend{auth, data.settings, data.dictionary, data.snippets, network};
    QJsonObject answerToTranscribe{{"type", "result"}, {"text", "Over the socket."}, {"raw_text", "over the socket"},
        {"provider", "p"}, {"latency_ms", 77}};
};

TEST_F(ServerTranscriptionBackendTest, SendsOnceOverTheSocketWithTheHints)
{
    data.dictionary.insert({.text = "Vocto"});
    data.snippets.insert({.name = "sig", .content = "regards"});
    connectSocket();
    backend.setRecordingDurationMs(2500);
    EXPECT_EQ(transcribe(), (TranscriptionResult{"over the socket", "Over the socket.", 77, std::nullopt}));
    const auto sent = peer.sockets().back().messages("transcribe").at(0);
    EXPECT_EQ(sent["languages"].toArray(), (QJsonArray{"auto", "en"}));
    EXPECT_EQ(sent["main_language"], "auto");
    EXPECT_EQ(sent["dictionary"].toArray(), (QJsonArray{"Vocto", "sig"}));
    EXPECT_EQ(sent["recording_duration_ms"].toInt(), 2500);
    EXPECT_TRUE(peer.requestsTo("/v1/transcribe").empty());
}

TEST_F(ServerTranscriptionBackendTest, AnySocketFailureIsUploadedAgainOverHttps)
{
    connectSocket();
    answerToTranscribe = {{"type", "error"}, {"code", "no_speech"}, {"message", "silence"}};
    LogCapture log;
    EXPECT_EQ(transcribe(), (TranscriptionResult{" over https ", "over https", 0, std::nullopt}));
    EXPECT_THAT(log.text(), HasText("WS transcribe failed"));
    EXPECT_EQ(peer.requestsTo("/v1/transcribe").size(), 1U);
}

TEST_F(ServerTranscriptionBackendTest, WithoutASocketItGoesStraightOverHttpsAndSignedOutNowhere)
{
    EXPECT_EQ(transcribe().rawText, " over https ");
    EXPECT_FALSE(peer.requestsTo("/v1/transcribe")[0].body.contains("recording_duration_ms"));
    auth.clearSession();
    EXPECT_EQ(failureOf([&] { transcribe(); }), "Not signed in. Please sign in with Apple.");
    EXPECT_EQ(peer.requestsTo("/v1/transcribe").size(), 1U);
}

} // namespace
} // namespace vocto
