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
    data.snippets.insert({.name = "home address", .content = "1 Main St", .localOnly = true});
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

TEST_F(ServerTranscriptionBackendTest, ARecordingTheServiceIsStillAtWorkOnIsNotUploadedAgain)
{
    connectSocket();
    answerToTranscribe = {};
    backend.setRecordingDurationMs(300'000);
    auto transcribing = backend.transcribe("m4a bytes", {Language::automatic, Language::english}, Language::automatic);
    ASSERT_TRUE(eventually([&] { return !peer.sockets().back().messages("transcribe").empty(); }));
    // Half a minute, and twice the five minutes of the recording.
    clock.advance(630s - 1ms);
    drainEvents();
    EXPECT_FALSE(transcribing.isReady());
    clock.advance(1ms);
    EXPECT_EQ(failureOf([&] { await(std::move(transcribing)); }),
        VoctoError::transcriptionFailed(0, "WebSocket response timeout").errorDescription());
    EXPECT_TRUE(peer.requestsTo("/v1/transcribe").empty());
}

TEST_F(ServerTranscriptionBackendTest, AnUploadOverHttpsMayTakeLongerTheLongerTheRecording)
{
    peer.on(
        "POST", "/v1/transcribe", [](const ScriptedPeer::Request&) { return std::optional<ScriptedPeer::Response>(); });
    backend.setRecordingDurationMs(300'000);
    auto transcribing = backend.transcribe("m4a bytes", {Language::automatic, Language::english}, Language::automatic);
    ASSERT_TRUE(eventually([&] { return !peer.requestsTo("/v1/transcribe").empty(); }));
    // The answer may stay silent for a minute and ten more, and take a minute and a half and ten more in all.
    clock.advance(660s - 1ms);
    drainEvents();
    EXPECT_FALSE(transcribing.isReady());
    clock.advance(1ms);
    EXPECT_THROW(await(std::move(transcribing)), TransportError);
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
