#include "SocketFixture.h"

#include "VoctoKit/service/RecognitionTime.h"

namespace vocto {
namespace {

using Frame = ScriptedPeer::PeerSocket::Frame;

class SocketTranscriptionTest : public SocketFixture {
protected:
    void SetUp() override { connectAccepted(); }

    static TranscribeSettings settings()
    {
        return {.languages = {"uk", "en"},
            .mainLanguage = "uk",
            .tone = "none",
            .translate = true,
            .targetLanguage = "en",
            .dictionary = {"Vocto"},
            .recordingDurationMs = 2500};
    }
};

TEST_F(SocketTranscriptionTest, StreamsTheSessionAndAwaitsItsResult)
{
    await(socket.startStream({.sessionID = "S-1",
        .languages = {"uk"},
        .mainLanguage = "uk",
        .tone = "none",
        .targetLanguage = "en",
        .dictionary = {"Kyiv"}}));
    await(socket.sendAudioChunk("chunk-1"));
    await(socket.sendAudioChunk("chunk-2"));
    auto ended = socket.endStream("S-1", 1234);
    ASSERT_TRUE(receives(5));
    current().sendJson(result("Hello."));
    EXPECT_EQ(await(std::move(ended)), (WSTranscribeResult{"result", "Hello.", "hello.", "p", 12}));

    const auto& frames = current().frames();
    EXPECT_EQ(frames[1].json(),
        (QJsonObject{{"type", "transcribe_start"}, {"session_id", "S-1"}, {"audio_format", "aac"},
            {"sample_rate", 16000}, {"channels", 1}, {"bitrate", 64000}, {"languages", QJsonArray{"uk"}},
            {"main_language", "uk"}, {"tone", "none"}, {"translate", false}, {"target_language", "en"},
            {"dictionary", QJsonArray{"Kyiv"}}}));
    EXPECT_EQ(frames[2].kind, Frame::Kind::binary);
    EXPECT_EQ(frames[3].data, "chunk-2");
    EXPECT_EQ(
        frames[4].json(), (QJsonObject{{"type", "audio_end"}, {"session_id", "S-1"}, {"recording_duration_ms", 1234}}));
}

TEST_F(SocketTranscriptionTest, SendsARecordingInOneFrameAfterItsAnnouncement)
{
    auto whole = socket.transcribe("m4a bytes", settings());
    ASSERT_TRUE(receives(3));
    current().sendJson(result("Done."));
    EXPECT_EQ(await(std::move(whole)).text, "Done.");
    EXPECT_EQ(current().frames()[1].json(),
        (QJsonObject{{"type", "transcribe"}, {"languages", QJsonArray{"uk", "en"}}, {"main_language", "uk"},
            {"tone", "none"}, {"translate", true}, {"target_language", "en"}, {"dictionary", QJsonArray{"Vocto"}},
            {"recording_duration_ms", 2500}, {"audio_format", "m4a"}}));
    EXPECT_EQ(current().frames()[2].kind, Frame::Kind::binary);
    EXPECT_EQ(current().frames()[2].data, "m4a bytes");
}

TEST_F(SocketTranscriptionTest, AcceptsRecordingsUpToTwentyFiveMebibytes)
{
    auto tooLarge = socket.transcribe(QByteArray(VoctoWebSocket::maxAudioBytes + 1, 'a'), settings());
    EXPECT_EQ(failureOfTask(tooLarge),
        VoctoError::transcriptionFailed(0, "Audio too large for WebSocket").errorDescription());
    auto largest = socket.transcribe(QByteArray(VoctoWebSocket::maxAudioBytes, 'a'), settings());
    ASSERT_TRUE(receives(3));
    EXPECT_EQ(current().frames().size(), 3U);
    EXPECT_EQ(current().frames()[2].data.size(), VoctoWebSocket::maxAudioBytes);
    current().sendJson(result("Long."));
    EXPECT_EQ(await(std::move(largest)).text, "Long.");
}

TEST_F(SocketTranscriptionTest, OneRequestWaitsAtATime)
{
    auto first = socket.transcribe("a", settings());
    auto second = socket.transcribe("b", settings());
    auto stream = socket.endStream("S", 1);
    const auto busy = VoctoError::transcriptionFailed(0, "Transcription already in progress").errorDescription();
    EXPECT_EQ(failureOfTask(second), busy);
    EXPECT_EQ(failureOfTask(stream), busy);
    ASSERT_TRUE(receives(3));
    current().sendJson(result("First."));
    EXPECT_EQ(await(std::move(first)).text, "First.");
}

TEST_F(SocketTranscriptionTest, ServiceErrorsFailTheWaitingRequestOrTheNextStreamEnd)
{
    auto whole = socket.transcribe("a", settings());
    ASSERT_TRUE(receives(3));
    current().sendJson({{"type", "error"}, {"code", "rate_limited"}, {"message", "Slow down"}});
    EXPECT_EQ(failureOfTask(whole), VoctoError::transcriptionFailed(0, "Slow down").errorDescription());

    // An error while nothing waits is kept for the stream's end, which then sends nothing.
    current().sendJson({{"type", "error"}, {"code", "no_speech"}, {"message", "silence"}});
    ASSERT_TRUE(delivered());
    auto oneShot = socket.transcribe("b", settings());
    ASSERT_TRUE(receives(5));
    current().sendJson(result("Still fine."));
    EXPECT_EQ(await(std::move(oneShot)).text, "Still fine.");
    auto ended = socket.endStream("S", 1);
    EXPECT_EQ(failureOfTask(ended), VoctoError::noSpeechDetected().errorDescription());
    EXPECT_TRUE(current().messages("audio_end").empty());
    auto next = socket.endStream("S", 1);
    ASSERT_TRUE(eventually([&] { return current().messages("audio_end").size() == 1; }));
    current().sendJson(result("Next."));
    EXPECT_EQ(await(std::move(next)).text, "Next.");

    // A new stream forgets the error of the one before.
    current().sendJson({{"type", "error"}, {"message", "old"}});
    ASSERT_TRUE(delivered());
    await(socket.startStream({.sessionID = "T"}));
    auto fresh = socket.endStream("T", 1);
    ASSERT_TRUE(eventually([&] { return current().messages("audio_end").size() == 2; }));
    current().sendJson(result("Fresh."));
    EXPECT_EQ(await(std::move(fresh)).text, "Fresh.");
}

TEST_F(SocketTranscriptionTest, AResultThatDoesNotReadFailsTheRequest)
{
    current().sendJson({{"type", "result"}, {"text", "nobody waits"}});
    ASSERT_TRUE(delivered());
    auto whole = socket.transcribe("a", settings());
    ASSERT_TRUE(receives(3));
    current().sendJson(
        {{"type", "result"}, {"text", "x"}, {"raw_text", QJsonValue::Null}, {"provider", "p"}, {"latency_ms", 1}});
    EXPECT_EQ(failureOfTask(whole), VoctoError::transcriptionFailed(0, "Malformed WS result").errorDescription());
    EXPECT_TRUE(socket.isConnected());
}

TEST_F(SocketTranscriptionTest, ALateResultNeverReachesTheNextRequest)
{
    auto whole = socket.transcribe("a", settings());
    ASSERT_TRUE(receives(3));
    auto& timedOut = current();
    clock.advance(VoctoWebSocket::oneShotTimeout + recognitionAllowance(settings().recordingDurationMs) - 1ms);
    drainEvents();
    EXPECT_FALSE(whole.isReady());
    clock.advance(1ms);
    EXPECT_EQ(
        failureOfTask(whole), VoctoError::transcriptionFailed(0, "WebSocket response timeout").errorDescription());

    ASSERT_TRUE(eventually([&] { return peer.sockets().size() == 2 && socket.isConnected(); }));
    auto next = socket.transcribe("b", settings());
    ASSERT_TRUE(receives(3));
    timedOut.sendJson(result("Old text."));
    ASSERT_TRUE(eventually([&] { return !timedOut.isOpen(); }));
    ASSERT_TRUE(delivered());
    EXPECT_FALSE(next.isReady());
    current().sendJson(result("New text."));
    EXPECT_EQ(await(std::move(next)).text, "New text.");
}

TEST_F(SocketTranscriptionTest, TheLongerTheRecordingTheLongerItsAnswerMayTake)
{
    struct Case {
        bool streamed;
        qint64 recordingMs;
        Duration limit;
    };
    // A five-minute recording may take ten minutes more than the usual limit: recognition may be slower than real
    // time.
    for (const auto& [streamed, recordingMs, limit] :
        {Case{true, 1, 60s + 2ms}, Case{true, 300'000, 660s}, Case{false, 1, 30s + 2ms}, Case{false, 300'000, 630s}}) {
        auto recording = settings();
        recording.recordingDurationMs = recordingMs;
        const auto sent = current().frames().size();
        auto answer = streamed ? socket.endStream("S", recordingMs) : socket.transcribe("a", recording);
        ASSERT_TRUE(receives(sent + (streamed ? 1 : 2)));
        clock.advance(limit - 1ms);
        drainEvents();
        EXPECT_FALSE(answer.isReady()) << recordingMs;
        clock.advance(1ms);
        const auto detail = streamed ? "WebSocket stream response timeout" : "WebSocket response timeout";
        EXPECT_EQ(failureOfTask(answer), VoctoError::transcriptionFailed(0, detail).errorDescription());
        // A request that ran out of time takes its connection along.
        ASSERT_TRUE(eventually([&] { return socket.isConnected() && current().frames().size() == 1; }));
    }
}

TEST_F(SocketTranscriptionTest, AnAnsweredRequestLeavesNoTimeOutBehind)
{
    auto first = socket.transcribe("a", settings());
    ASSERT_TRUE(receives(3));
    clock.advance(VoctoWebSocket::oneShotTimeout - 1s);
    current().sendJson(result("In time."));
    EXPECT_EQ(await(std::move(first)).text, "In time.");
    auto second = socket.transcribe("b", settings());
    clock.advance(2s);
    drainEvents();
    EXPECT_FALSE(second.isReady());
    ASSERT_TRUE(receives(5));
    current().sendJson(result("Second."));
    EXPECT_EQ(await(std::move(second)).text, "Second.");
}

TEST_F(SocketTranscriptionTest, ALostConnectionFailsTheRequestAndTheStream)
{
    auto whole = socket.transcribe("a", settings());
    ASSERT_TRUE(receives(3));
    current().drop();
    EXPECT_THROW(await(std::move(whole)), TransportError);
    EXPECT_FALSE(socket.isConnected());
    auto chunk = socket.sendAudioChunk("late");
    EXPECT_EQ(failureOfTask(chunk), VoctoError::transcriptionFailed(0, "WebSocket not connected").errorDescription());
    clock.advance(VoctoWebSocket::firstBackoff);
    EXPECT_TRUE(eventually([&] { return socket.isConnected(); }));
    EXPECT_EQ(refusals, 0);
}

TEST_F(SocketTranscriptionTest, OversizedFramesEndTheConnectionNotTheSession)
{
    auto whole = socket.transcribe("a", settings());
    ASSERT_TRUE(receives(3));
    auto huge = result(QString(VoctoWebSocket::maxIncomingBytes, 'a'));
    current().sendJson(huge);
    EXPECT_THROW(await(std::move(whole)), TransportError);
    EXPECT_EQ(refusals, 0);
}

TEST_F(SocketTranscriptionTest, DisconnectingFailsTheWaitingRequest)
{
    auto whole = socket.transcribe("a", settings());
    ASSERT_TRUE(receives(3));
    socket.disconnect();
    EXPECT_THROW(await(std::move(whole)), TransportError);
    clock.advance(VoctoWebSocket::maxBackoff);
    drainEvents();
    EXPECT_EQ(peer.sockets().size(), 1U);
}

} // namespace
} // namespace vocto
