#include "SocketFixture.h"

namespace vocto {
namespace {

using PeerSocket = ScriptedPeer::PeerSocket;

class VoctoWebSocketTest : public SocketFixture {};

TEST_F(VoctoWebSocketTest, AuthenticatesWithTheFirstMessage)
{
    connectAccepted();
    EXPECT_EQ(current().upgrade().url().path(), "/v1/ws");
    EXPECT_EQ(current().frames().at(0).json(),
        (QJsonObject{{"type", "auth"}, {"token", "token-1"}, {"connect_reason", "unspecified"}}));
    EXPECT_TRUE(socket.streamingUploadEnabled());

    socket.configure("linux", "");
    socket.connect("token-2", "wake");
    ASSERT_TRUE(eventually([&] { return peer.sockets().size() == 2 && socket.isConnected(); }));
    EXPECT_EQ(current().frames().at(0).json(),
        (QJsonObject{{"type", "auth"}, {"token", "token-2"}, {"platform", "linux"}, {"connect_reason", "wake"}}));
    // The replaced socket's end is no failure of the current one.
    EXPECT_TRUE(eventually([&] { return !peer.sockets().front().isOpen(); }));
    drainEvents();
    EXPECT_TRUE(socket.isConnected());
    EXPECT_FALSE(clock.hasTimerIn(VoctoWebSocket::firstBackoff));
}

TEST_F(VoctoWebSocketTest, TheAcceptanceSetsStreamingAndAnnouncesUpdates)
{
    struct Case {
        QJsonObject answer;
        bool streaming;
        std::optional<std::pair<QString, QString>> update;
    };
    const std::vector<Case> cases{
        {{{"type", "auth_ok"}}, false, std::nullopt},
        {{{"type", "auth_ok"}, {"streaming_upload_enabled", true}, {"update_version", ""}, {"update_url", "u"}}, true,
            std::nullopt},
        {{{"type", "auth_ok"}, {"update_version", "2.0"}}, false, std::nullopt},
        {{{"type", "auth_ok"}, {"update_version", "2.0"}, {"update_url", ""}}, false,
            std::pair<QString, QString>("2.0", "")},
    };
    for (const auto& entry : cases) {
        answerToAuth = [&](PeerSocket& client) { client.sendJson(entry.answer); };
        std::optional<std::pair<QString, QString>> announced;
        socket.onUpdateAvailable = [&](const QString& version, const QString& url) { announced.emplace(version, url); };
        connectAccepted();
        EXPECT_EQ(socket.streamingUploadEnabled(), entry.streaming)
            << QJsonDocument(entry.answer).toJson().toStdString();
        EXPECT_EQ(announced, entry.update) << QJsonDocument(entry.answer).toJson().toStdString();
    }
}

TEST_F(VoctoWebSocketTest, AWellFormedAnswerOtherThanAcceptanceRefusesTheToken)
{
    answerToAuth = [](PeerSocket& client) { client.sendJson({{"type", "error"}, {"message", "invalid token"}}); };
    socket.connect("token-1");
    ASSERT_TRUE(eventually([&] { return refusals == 1; }));
    EXPECT_FALSE(socket.isConnected());
    clock.advance(VoctoWebSocket::maxBackoff);
    drainEvents();
    EXPECT_EQ(peer.sockets().size(), 1U);
    EXPECT_EQ(refusals, 1);
}

TEST_F(VoctoWebSocketTest, AnAnswerThatIsNoMessageIsAFailedHandshakeNotARefusal)
{
    const std::vector<std::pair<const char*, std::function<void(PeerSocket&)>>> answers{
        {"binary", [](PeerSocket& client) { client.sendBinary("\x01\x02"); }},
        {"not JSON", [](PeerSocket& client) { client.sendText("<html>gateway</html>"); }},
        {"no type", [](PeerSocket& client) { client.sendText(R"({"status": "ok"})"); }},
        {"truncated", [](PeerSocket& client) { client.sendText(R"({"type": "auth_o)"); }},
        {"oversized",
            [](PeerSocket& client) {
                client.sendText(
                    R"({"type": "error", "message": ")" + QString(VoctoWebSocket::maxIncomingBytes, 'a') + "\"}");
            }},
        {"mistyped acceptance",
            [](PeerSocket& client) { client.sendJson({{"type", "auth_ok"}, {"streaming_upload_enabled", "yes"}}); }},
    };
    for (const auto& [name, answer] : answers) {
        answerToAuth = answer;
        const auto before = peer.sockets().size();
        socket.connect("token-1");
        ASSERT_TRUE(eventually([&] { return clock.hasTimerIn(VoctoWebSocket::firstBackoff); })) << name;
        EXPECT_FALSE(socket.isConnected()) << name;
        answerToAuth = [](PeerSocket& client) { client.sendJson({{"type", "auth_ok"}}); };
        clock.advance(VoctoWebSocket::firstBackoff);
        ASSERT_TRUE(eventually([&] { return socket.isConnected(); })) << name;
        EXPECT_EQ(peer.sockets().size(), before + 2) << name;
    }
    EXPECT_EQ(refusals, 0);
}

TEST_F(VoctoWebSocketTest, AFrameBeyondTheLimitIsToldAsSuchAndNotAsAFailedHandshake)
{
    answerToAuth = [](PeerSocket& client) { client.sendBinary(QByteArray(VoctoWebSocket::maxIncomingBytes + 1, 'a')); };
    const LogCapture log;
    socket.connect("token-1");
    ASSERT_TRUE(eventually([&] { return clock.hasTimerIn(VoctoWebSocket::firstBackoff); }));
    EXPECT_THAT(log.text(), HasText("WS message from the service larger than 4194304 bytes"));
    EXPECT_FALSE(log.text().contains("WS auth error")) << log.text().toStdString();
}

TEST_F(VoctoWebSocketTest, ReconnectsWithBackoffThatDoublesUpToThirtySeconds)
{
    peer.onSocket([](PeerSocket& client) { client.drop(); });
    socket.connect("token-1");
    for (const auto wait : {1s, 2s, 4s, 8s, 16s, 30s, 30s}) {
        ASSERT_TRUE(eventually([&] { return clock.hasTimerIn(wait); })) << wait.count();
        clock.advance(wait);
    }
    // A successful handshake starts again at one second.
    ASSERT_TRUE(eventually([&] { return clock.hasTimerIn(30s); }));
    peer.onSocket({});
    clock.advance(30s);
    ASSERT_TRUE(eventually([&] { return socket.isConnected(); }));
    current().drop();
    ASSERT_TRUE(eventually([&] { return clock.hasTimerIn(1s); }));

    socket.disconnect();
    const auto opened = peer.sockets().size();
    clock.advance(VoctoWebSocket::maxBackoff);
    drainEvents();
    EXPECT_EQ(peer.sockets().size(), opened);
    EXPECT_EQ(refusals, 0);
}

/// A service that stops closes its connections first; only a connection that drops is a failure for the log. Either
/// way what waited on the connection fails, and the socket connects again.
TEST_F(VoctoWebSocketTest, OnlyAConnectionThatDropsIsLoggedAsAFailure)
{
    struct Case {
        const char* name;
        std::function<void(PeerSocket&)> end;
        bool failure;
    };
    const std::vector<Case> cases{
        {"going away", [](PeerSocket& client) { client.close(QWebSocketProtocol::CloseCodeGoingAway); }, false},
        {"normal close", [](PeerSocket& client) { client.close(QWebSocketProtocol::CloseCodeNormal); }, false},
        {"internal error", [](PeerSocket& client) { client.close(QWebSocketProtocol::CloseCodeBadOperation); }, true},
        {"dropped", [](PeerSocket& client) { client.drop(); }, true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        connectAccepted();
        auto ended = socket.endStream("S", 10);
        const LogCapture log;
        testCase.end(current());
        ASSERT_TRUE(eventually([&] { return clock.hasTimerIn(VoctoWebSocket::firstBackoff); }));
        EXPECT_FALSE(socket.isConnected());
        EXPECT_FALSE(failureOfTask(ended).isEmpty());
        drainEvents();
        EXPECT_EQ(log.text().contains("WS receive error"), testCase.failure) << log.text().toStdString();
        // Qt warns about a socket that is written to after it failed.
        EXPECT_FALSE(log.text().contains("QSocketNotifier")) << log.text().toStdString();
        socket.disconnect();
    }
}

TEST_F(VoctoWebSocketTest, AHandshakeWithoutAnswerIsRetried)
{
    answerToAuth = {};
    socket.connect("token-1");
    ASSERT_TRUE(receives(1));
    clock.advance(VoctoWebSocket::handshakeTimeout);
    clock.advance(VoctoWebSocket::firstBackoff);
    EXPECT_TRUE(eventually([&] { return peer.sockets().size() == 2; }));
    EXPECT_EQ(refusals, 0);
}

TEST_F(VoctoWebSocketTest, HandlesEachKindOfFrameAndSkipsTheRest)
{
    QStringList deltas;
    connectAccepted();
    for (const auto* junk : {"not json", "{}", R"({"type": "mystery"})", R"({"type": "error"})",
             R"({"type": "format_delta"})", R"([1, 2])"})
        current().sendText(junk);
    current().sendBinary("audio?");
    socket.onFormatDelta = [&](const QString& text) { deltas.append(text); };
    current().sendJson({{"type", "format_delta"}, {"text", "Hello"}});
    current().sendJson({{"type", "error"}, {"message", "late"}});
    ASSERT_TRUE(eventually([&] { return deltas == QStringList{"Hello"}; }));
    EXPECT_TRUE(socket.isConnected());
    // The stored error is what the next stream's end throws.
    auto ended = socket.endStream("S", 10);
    EXPECT_EQ(failureOfTask(ended), VoctoError::transcriptionFailed(0, "late").errorDescription());
}

TEST_F(VoctoWebSocketTest, WithTheSocketDownEveryOperationSaysSo)
{
    const auto notConnected = VoctoError::transcriptionFailed(0, "WebSocket not connected").errorDescription();
    auto started = socket.startStream({.sessionID = "S"});
    auto chunk = socket.sendAudioChunk("a");
    auto ended = socket.endStream("S", 1);
    auto whole = socket.transcribe("a", {});
    EXPECT_EQ(failureOfTask(started), notConnected);
    EXPECT_EQ(failureOfTask(chunk), notConnected);
    EXPECT_EQ(failureOfTask(ended), notConnected);
    EXPECT_EQ(failureOfTask(whole), notConnected);
    EXPECT_EQ(peer.connectionCount(), 0);
}

} // namespace
} // namespace vocto

namespace vocto {
namespace {

TEST(VoctoWebSocketLogTest, ARefusedConnectionSaysWhyInTheLog)
{
    FakeClock clock;
    ServiceSession unreachable{Endpoints{.apiOrigin = QUrl("http://127.0.0.1:9")}, clock, {}};
    VoctoWebSocket socket{unreachable};
    const LogCapture log;
    socket.connect("secret-token");
    ASSERT_TRUE(eventually([&] { return log.text().contains("WS auth error"); }));
    EXPECT_THAT(log.text(), HasText("WS auth error: Connection refused")) << log.text().toStdString();
    EXPECT_THAT(log.text(), testing::Not(HasText("secret-token")));
    socket.disconnect();
}

} // namespace
} // namespace vocto
