#include "EngineRig.h"

#include "VoctoKit/dictation/DeepgramStreamer.h"

#include <QWebSocketServer>

namespace vocto {
namespace {

/// The outside speech service: it answers the request to finalise with the words it heard.
class OutsideService {
public:
    OutsideService()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QWebSocketServer::newConnection, [this] {
            peer.reset(server.nextPendingConnection());
            peer->sendTextMessage(R"({"type":"Metadata","request_id":"req-9"})");
            QObject::connect(peer.get(), &QWebSocket::textMessageReceived, [this](const QString& message) {
                if (message.contains("Finalize"))
                    peer->sendTextMessage(QString(R"({"type":"Results","is_final":true,"channel":{"alternatives":)"
                                                  R"([{"transcript":"%1"}]}})")
                            .arg(words));
            });
        });
    }

    QUrl origin() const { return QUrl(QString("ws://127.0.0.1:%1").arg(server.serverPort())); }

    QWebSocketServer server{"outside", QWebSocketServer::NonSecureMode};
    std::unique_ptr<QWebSocket> peer;
    QString words = " heard outside ";
};

class OutsideStreamingRoadTest : public testing::Test {
protected:
    OutsideStreamingRoadTest()
    {
        QLoggingCategory::setFilterRules("com.marden.vocto.engine.debug=true");
        rig.peer.on("POST", "/v1/transcribe/log", ScriptedPeer::Response::json(200, "{}"));
        auto streamer = std::make_unique<DeepgramStreamer>(outside.origin(), rig.clock, rig.sound);
        streamer->connect("short-lived", "en", {}, 16000);
        rig.engine.setStreamer(std::move(streamer));
        EXPECT_TRUE(eventually([&] { return rig.engine.streamer()->requestId().has_value(); }));
    }

    ~OutsideStreamingRoadTest() override { QLoggingCategory::setFilterRules(""); }

    /// Until the road has ended, the answer to its report included.
    void finish(const char* lastLine)
    {
        rig.clock.advance(200ms);
        rig.waitUntilIdle();
        ASSERT_TRUE(eventually([&] { return log.text().contains(lastLine); }));
    }

    LogCapture log;

    OutsideService outside;
    EngineRig rig;
};

TEST_F(OutsideStreamingRoadTest, EndsTheDictationWithTheOutsideTextAndLeavesNoMicrophoneOpen)
{
    rig.dictate(1);
    EXPECT_EQ(rig.engine.streamer(), nullptr);
    EXPECT_FALSE(rig.sound.isCapturing());
    finish("Streaming result in");
    EXPECT_EQ(rig.engine.lastResult(), "heard outside");
    EXPECT_EQ(rig.engine.lastRawTranscription(), "heard outside");
    ASSERT_EQ(rig.history().size(), 1U);
    const auto log = rig.peer.requestsTo("/v1/transcribe/log")[0].json();
    EXPECT_EQ(log["provider"], "deepgram");
    EXPECT_EQ(log["mode"], "streaming");
    EXPECT_EQ(log["request_id"], "req-9");
}

TEST_F(OutsideStreamingRoadTest, NothingHeardIsNoSpeech)
{
    outside.words = " ";
    rig.dictate(1);
    finish("Outside transcription reported");
    EXPECT_EQ(rig.engine.error(), "No speech detected");
    EXPECT_TRUE(rig.history().empty());
}

} // namespace
} // namespace vocto
