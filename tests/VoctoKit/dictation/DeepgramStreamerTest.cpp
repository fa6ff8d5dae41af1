#include "VoctoKit/dictation/DeepgramStreamer.h"
#include "VoctoKit/service/VoctoError.h"
#include "support/FakeClock.h"
#include "support/FakeSoundServer.h"
#include "support/Testing.h"

#include <QUrlQuery>
#include <QWebSocketServer>
#include <QtEndian>

namespace vocto {
namespace {

/// The speech service's end of one stream, on this machine.
class ScriptedListener {
public:
    ScriptedListener()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QWebSocketServer::newConnection, [this] {
            peer.reset(server.nextPendingConnection());
            QObject::connect(peer.get(), &QWebSocket::textMessageReceived,
                [this](const QString& message) { received.append(message); });
            QObject::connect(peer.get(), &QWebSocket::binaryMessageReceived,
                [this](const QByteArray& message) { audio += message; });
            QObject::connect(peer.get(), &QWebSocket::disconnected, [this] { closeCode = peer->closeCode(); });
        });
    }

    QUrl origin() const { return QUrl(QString("ws://127.0.0.1:%1").arg(server.serverPort())); }

    void sendResult(const QString& transcript, bool isFinal)
    {
        peer->sendTextMessage(
            QString(R"({"type":"Results","is_final":%1,"channel":{"alternatives":[{"transcript":"%2"}]}})")
                .arg(isFinal ? "true" : "false", transcript));
    }

    QWebSocketServer server{"listener", QWebSocketServer::NonSecureMode};
    std::unique_ptr<QWebSocket> peer;
    QStringList received;
    QByteArray audio;
    std::optional<QWebSocketProtocol::CloseCode> closeCode;
};

class DeepgramStreamerTest : public testing::Test {
protected:
    void connectStreamer()
    {
        streamer.connect("short-lived", "en", {"Vocto"}, 16000);
        ASSERT_TRUE(eventually([&] { return listener.peer != nullptr; }));
        // A message that comes back shows that our end is open too.
        listener.peer->sendTextMessage(R"({"type":"Metadata","request_id":"req-1"})");
        ASSERT_TRUE(eventually([&] { return streamer.requestId().has_value(); }));
    }

    /// Runs the finish until the Finalize request has reached the peer.
    Task<QString> finish()
    {
        auto result = streamer.finishAndGetResult();
        clock.advance(200ms);
        EXPECT_TRUE(eventually([&] { return listener.received.contains(R"({"type":"Finalize"})"); }));
        return result;
    }

    FakeClock clock;
    FakeSoundServer sound;
    ScriptedListener listener;
    DeepgramStreamer streamer{listener.origin(), clock, sound};
};

TEST(DeepgramStreamerAddress, EscapesEveryValueSoThatNoneAddsAParameter)
{
    const QUrl origin("wss://speech.example");
    const auto plain = DeepgramStreamer::listenURL(origin, "", {}, 16000);
    EXPECT_EQ(plain.toString(QUrl::FullyEncoded),
        "wss://speech.example/v1/listen?model=nova-3&smart_format=true&encoding=linear16&sample_rate=16000"
        "&channels=1&interim_results=false");

    const auto url = DeepgramStreamer::listenURL(origin, "en&model=x", {"New York", "R&D=1", "C++", "Київ"}, 48000);
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue("language", QUrl::FullyDecoded), "en&model=x");
    EXPECT_EQ(
        query.allQueryItemValues("keyterm", QUrl::FullyDecoded), (QStringList{"New York", "R&D=1", "C++", "Київ"}));
    EXPECT_EQ(query.allQueryItemValues("model"), QStringList{"nova-3"});
    EXPECT_THAT(url.toString(QUrl::FullyEncoded).toStdString(), testing::HasSubstr("keyterm=New%20York&"));
}

TEST(DeepgramStreamerSamples, ClampScaleAndTruncate)
{
    const std::vector<float> samples{0.0F, 1.0F, -1.0F, 2.0F, -3.0F, 0.5F, std::nanf("")};
    const auto bytes = DeepgramStreamer::pcmBufferToInt16Data(samples);
    ASSERT_EQ(bytes.size(), 14);
    std::vector<qint16> values;
    for (qsizetype offset = 0; offset < bytes.size(); offset += 2)
        values.push_back(qFromLittleEndian<qint16>(bytes.constData() + offset));
    EXPECT_EQ(values, (std::vector<qint16>{0, 32767, -32767, 32767, -32767, 16383, 32767}));
}

TEST_F(DeepgramStreamerTest, CollectsFinalPartsAndEndsWithTheFirstAfterFinalize)
{
    EXPECT_EQ(streamer.latencyMs(), 0);
    QStringList interim;
    streamer.onInterimResult = [&](const QString& transcript) { interim.append(transcript); };
    connectStreamer();
    EXPECT_EQ(listener.peer->request().rawHeader("Authorization"), "Token short-lived");
    EXPECT_EQ(listener.peer->requestUrl().path(), "/v1/listen");

    listener.peer->sendTextMessage("not json");
    listener.sendResult("maybe", false);
    listener.sendResult(" a", true);
    ASSERT_TRUE(eventually([&] { return interim.size() == 2; }));
    EXPECT_EQ(streamer.requestId(), "req-1");

    clock.advance(1500ms);
    EXPECT_EQ(streamer.latencyMs(), 1500);
    auto result = finish();
    listener.sendResult("", true);
    listener.sendResult("b ", true);
    EXPECT_EQ(await(std::move(result)), "a b");
    EXPECT_EQ(interim, (QStringList{"maybe", " a", "b "}));
    ASSERT_TRUE(eventually([&] { return listener.closeCode.has_value(); }));
    EXPECT_EQ(*listener.closeCode, QWebSocketProtocol::CloseCodeNormal);
}

TEST_F(DeepgramStreamerTest, GivesWhatArrivedWhenNoFinalFollowsTheFinalize)
{
    connectStreamer();
    listener.sendResult("early words", true);
    auto result = finish();
    clock.advance(4999ms);
    drainEvents();
    EXPECT_FALSE(result.isReady());
    clock.advance(1ms);
    EXPECT_EQ(await(std::move(result)), "early words");
    ASSERT_TRUE(eventually([&] { return listener.closeCode.has_value(); }));
    EXPECT_EQ(*listener.closeCode, QWebSocketProtocol::CloseCodeNormal);
}

TEST_F(DeepgramStreamerTest, AnUnconnectedClientGivesAnEmptyTextAfterItsTimeLimit)
{
    DeepgramStreamer lonely(listener.origin(), clock, sound);
    auto result = lonely.finishAndGetResult();
    clock.advance(5200ms);
    EXPECT_EQ(await(std::move(result)), "");
}

TEST_F(DeepgramStreamerTest, CancelClosesAsGoingAwayAndTheClosingDeliversTheParts)
{
    connectStreamer();
    listener.sendResult("half a sentence", true);
    auto result = finish();
    streamer.cancel();
    EXPECT_EQ(await(std::move(result)), "half a sentence");
    ASSERT_TRUE(eventually([&] { return listener.closeCode.has_value(); }));
    EXPECT_EQ(*listener.closeCode, QWebSocketProtocol::CloseCodeGoingAway);
}

TEST_F(DeepgramStreamerTest, APeerThatGoesAwayEndsTheWaitWithThePartsSoFar)
{
    connectStreamer();
    listener.sendResult("kept", true);
    auto result = finish();
    listener.peer->abort();
    EXPECT_EQ(await(std::move(result)), "kept");
}

} // namespace
} // namespace vocto

namespace vocto {
namespace {

TEST_F(DeepgramStreamerTest, StreamsTheMicrophoneAs16kHzMonoPcmUntilTheFinish)
{
    connectStreamer();
    await(streamer.startAudioCapture());
    sound.speakTone(1.0, 0.5F);
    // A second at 16 kHz in two bytes a sample, less what the resampler still holds.
    ASSERT_TRUE(eventually([&] { return listener.audio.size() >= 31000; }));
    EXPECT_LE(listener.audio.size(), 32000);
    auto result = finish();
    EXPECT_TRUE(sound.capture()->ended);
    clock.advance(5s);
    EXPECT_EQ(await(std::move(result)), "");
}

TEST_F(DeepgramStreamerTest, AMicrophoneWithoutAFormatIsNotReady)
{
    sound.format = {0, 0};
    EXPECT_EQ(failureOf([&] { await(streamer.startAudioCapture()); }),
        "Recording failed: Microphone not ready (0.0Hz, 0ch) — try again");
    EXPECT_TRUE(sound.capture()->ended);
}

} // namespace
} // namespace vocto
