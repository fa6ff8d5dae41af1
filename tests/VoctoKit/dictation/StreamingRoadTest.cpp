#include "EngineRig.h"

#include "VoctoKit/base/Identifiers.h"
#include "VoctoKit/service/VoctoError.h"
#include "VoctoKit/service/VoctoWebSocket.h"
#include "support/AudioProbe.h"

namespace vocto {
namespace {

using PeerSocket = ScriptedPeer::PeerSocket;
using Frame = PeerSocket::Frame;

/// The file part of a multipart upload.
QByteArray uploadedFile(const ScriptedPeer::Request& upload)
{
    const auto start = upload.body.indexOf("\r\n\r\n", upload.body.indexOf("filename=")) + 4;
    const auto end = upload.body.indexOf("\r\n--", start);
    return upload.body.mid(start, end - start);
}

double secondsOf(const std::vector<float>& samples)
{
    return double(samples.size()) / 16000;
}

class StreamingRoadTest : public testing::Test {
protected:
    StreamingRoadTest()
    {
        rig.peer.onText([this](PeerSocket& client, const QString& text) {
            const auto type = QJsonDocument::fromJson(text.toUtf8()).object().value("type").toString();
            if (type == "auth")
                client.sendJson({{"type", "auth_ok"}, {"streaming_upload_enabled", true}});
            else if (type == "audio_end" && answerToEnd)
                answerToEnd(client);
            else if (type == "transcribe")
                client.sendJson(result("Sent again.", "sent again"));
        });
        rig.engine.setWebSocket(&socket);
        connectSocket();
    }
    // The socket goes first, so the engine must let go of it.
    ~StreamingRoadTest() override { rig.engine.setWebSocket(nullptr); }

    void connectSocket()
    {
        socket.connect("session-token");
        ASSERT_TRUE(eventually([&] { return socket.isConnected(); }));
    }

    static QJsonObject result(const QString& text, const QString& rawText)
    {
        return {{"type", "result"}, {"text", text}, {"raw_text", rawText}, {"provider", "p"}, {"latency_ms", 9}};
    }

    PeerSocket& current() { return rig.peer.sockets().back(); }

    /// The audio of the binary frames that the service got on one connection.
    static QByteArray streamedAudio(const PeerSocket& connection)
    {
        QByteArray audio;
        for (const auto& frame : connection.frames()) {
            if (frame.kind == Frame::Kind::binary)
                audio += frame.data;
        }
        return audio;
    }

    EngineRig rig;
    VoctoWebSocket socket{rig.session};
    std::function<void(PeerSocket&)> answerToEnd = [](PeerSocket& client) {
        client.sendJson(result("Hello there.", "hello there"));
    };
};

TEST_F(StreamingRoadTest, SendsEveryChunkBeforeTheEndAndDeliversTheServicesText)
{
    rig.dictate(1.5);
    rig.waitUntilIdle();
    EXPECT_EQ(rig.engine.lastResult(), "Hello there.");
    EXPECT_EQ(rig.engine.lastRawTranscription(), "hello there");
    EXPECT_TRUE(rig.peer.requestsTo("/v1/transcribe").empty());

    const auto& frames = current().frames();
    ASSERT_GE(frames.size(), 4U);
    EXPECT_EQ(frames[1].json()["type"], "transcribe_start");
    const auto sessionID = frames[1].json()["session_id"].toString();
    EXPECT_EQ(frames.back().json()["type"], "audio_end");
    EXPECT_EQ(frames.back().json()["session_id"], sessionID);
    EXPECT_NEAR(frames.back().json()["recording_duration_ms"].toInt(), 1500, 100);
    // The chunks flushed at the stop are in the stream too: it holds the whole recording, to the last syllable.
    const auto streamed = secondsOf(audioProbe::decode(streamedAudio(current()), audioProbe::Container::adts));
    EXPECT_GE(streamed, 1.5);
    EXPECT_LE(streamed, 1.7);

    const auto history = rig.history();
    ASSERT_EQ(history.size(), 1U);
    EXPECT_EQ(history[0].rawText, "hello there");
    EXPECT_EQ(history[0].formattedText, "Hello there.");
    EXPECT_FALSE(rig.stats.pendingStats().back().metadata.has_value());
}

TEST_F(StreamingRoadTest, CleansUpOnlyWhatTheServiceDidNotFormat)
{
    auto cleanup = std::make_shared<MarkingCleanup>();
    rig.engine.setCleanupBackend(cleanup);
    rig.dictate(1);
    rig.waitUntilIdle();
    EXPECT_EQ(rig.engine.lastResult(), "Hello there.");
    EXPECT_TRUE(cleanup->contexts.empty());

    answerToEnd = [](PeerSocket& client) { client.sendJson(result("as said", "as said")); };
    rig.dictate(1);
    rig.waitUntilIdle();
    EXPECT_EQ(rig.engine.lastResult(), "[as said]");
    ASSERT_EQ(cleanup->contexts.size(), 1U);
    EXPECT_FALSE(rig.stats.pendingStats().back().metadata.has_value());
}

TEST_F(StreamingRoadTest, NoSpeechAtTheServiceEndsTheDictationWithoutAnotherUpload)
{
    answerToEnd = [](PeerSocket& client) {
        client.sendJson({{"type", "error"}, {"code", "no_speech"}, {"message", "nothing heard"}});
    };
    rig.dictate(1);
    rig.waitUntilIdle();
    EXPECT_EQ(rig.engine.error(), "No speech detected");
    EXPECT_TRUE(current().messages("transcribe").empty());
    EXPECT_TRUE(rig.peer.requestsTo("/v1/transcribe").empty());
    EXPECT_TRUE(rig.history().empty());
}

TEST_F(StreamingRoadTest, AnotherFailureAtTheEndSendsTheWholeRecordingAgain)
{
    answerToEnd = [](PeerSocket& client) {
        client.sendJson({{"type", "error"}, {"code", "provider_down"}, {"message", "try later"}});
    };
    rig.dictate(1);
    rig.waitUntilIdle();
    EXPECT_EQ(rig.engine.lastResult(), "Sent again.");
    ASSERT_EQ(current().messages("transcribe").size(), 1U);
    EXPECT_EQ(current().messages("transcribe")[0]["recording_duration_ms"].toInt() / 100, 10);
}

TEST_F(StreamingRoadTest, AServiceStillAtWorkWhenTheAnswerRunsOutOfTimeIsNotSentTheRecordingAgain)
{
    answerToEnd = nullptr;
    rig.answerUpload("uploaded after the wait");
    rig.dictate(1);
    ASSERT_TRUE(eventually([&] { return !current().messages("audio_end").empty(); }));
    // The limit grows with the recording: a minute, and twice the second that was spoken.
    rig.clock.advance(VoctoWebSocket::streamTimeout + 2s - 1ms);
    EXPECT_EQ(rig.engine.state(), VoctoState::processing);
    rig.clock.advance(1ms);
    rig.waitUntilIdle();
    EXPECT_EQ(rig.engine.lastResult(), std::nullopt);
    EXPECT_THAT(rig.engine.error().value_or(""), HasText("WebSocket stream response timeout"));
    EXPECT_TRUE(rig.peer.requestsTo("/v1/transcribe").empty());
    for (auto& connection : rig.peer.sockets())
        EXPECT_TRUE(connection.messages("transcribe").empty());
}

TEST_F(StreamingRoadTest, ASocketCutInMidSentenceStillYieldsTheWholeSentence)
{
    rig.answerUpload("the whole sentence");
    await(rig.engine.startRecording());
    rig.speak(1);
    current().drop();
    ASSERT_TRUE(eventually([&] { return !socket.isConnected(); }));
    // The service stays away, so the recording goes over HTTPS.
    socket.disconnect();
    rig.speak(1);
    await(rig.engine.stopRecordingAndProcess());
    rig.waitUntilIdle();

    EXPECT_EQ(rig.engine.lastResult(), "the whole sentence");
    const auto uploads = rig.peer.requestsTo("/v1/transcribe");
    ASSERT_EQ(uploads.size(), 1U);
    EXPECT_NEAR(secondsOf(audioProbe::decode(uploadedFile(uploads[0]))), 2.0, 0.15);
}

TEST_F(StreamingRoadTest, ASessionWhoseSocketReconnectedGoesTheBatchRoad)
{
    await(rig.engine.startRecording());
    rig.speak(0.5);
    current().drop();
    ASSERT_TRUE(eventually([&] { return !socket.isConnected(); }));
    rig.clock.advance(VoctoWebSocket::firstBackoff);
    ASSERT_TRUE(eventually([&] { return socket.isConnected(); }));
    await(rig.engine.stopRecordingAndProcess());
    rig.waitUntilIdle();

    EXPECT_EQ(rig.engine.lastResult(), "Sent again.");
    EXPECT_TRUE(current().messages("audio_end").empty());
    ASSERT_EQ(current().messages("transcribe").size(), 1U);
    // The one-shot upload carries the whole recording, what went over the old connection included.
    const auto& frames = current().frames();
    EXPECT_EQ(frames.back().kind, Frame::Kind::binary);
    EXPECT_NEAR(secondsOf(audioProbe::decode(frames.back().data)), 0.5, 0.1);
}

TEST_F(StreamingRoadTest, ThereIsNoSessionWhenTheServiceDoesNotAllowStreaming)
{
    rig.peer.onText([](PeerSocket& client, const QString& text) {
        const auto type = QJsonDocument::fromJson(text.toUtf8()).object().value("type").toString();
        if (type == "auth")
            client.sendJson({{"type", "auth_ok"}});
        else if (type == "transcribe")
            client.sendJson(result("One go.", "one go"));
    });
    connectSocket();
    rig.dictate(1);
    rig.waitUntilIdle();
    EXPECT_EQ(rig.engine.lastResult(), "One go.");
    EXPECT_TRUE(current().messages("transcribe_start").empty());
}

TEST_F(StreamingRoadTest, OpensTheSessionWithTheSettingsOfTheMoment)
{
    rig.data.settings.setSelectedLanguages({Language::automatic, Language::english});
    rig.data.settings.setTargetLanguage(Language::automatic);
    rig.data.settings.setTone("casual");
    rig.data.settings.setTranslateMode(true);
    const auto now = QDateTime::currentDateTimeUtc();
    rig.data.dictionary.insert({.text = "Vocto", .createdAt = now.addSecs(-2)});
    rig.data.dictionary.insert({.text = "teh", .replacement = "the", .createdAt = now.addSecs(-1)});
    rig.data.dictionary.insert({.text = "Marden", .createdAt = now});
    rig.data.snippets.insert({.name = "sig", .content = "regards"});
    rig.dictate(1);
    rig.waitUntilIdle();

    const auto starts = current().messages("transcribe_start");
    ASSERT_EQ(starts.size(), 1U);
    const auto& start = starts[0];
    const auto sessionID = start["session_id"].toString();
    EXPECT_EQ(sessionID, uuidString(QUuid::fromString(sessionID)));
    EXPECT_EQ(start["languages"].toArray(), (QJsonArray{"auto", "en"}));
    // No source language stored: Ukrainian. A translation into the automatic choice goes to English.
    EXPECT_EQ(start["main_language"], "uk");
    EXPECT_EQ(start["target_language"], "en");
    EXPECT_EQ(start["tone"], "casual");
    EXPECT_EQ(start["translate"], true);
    EXPECT_EQ(start["dictionary"].toArray(), (QJsonArray{"Vocto", "Marden", "sig"}));

    rig.data.settings.setSourceLanguage(Language::automatic);
    rig.dictate(1);
    rig.waitUntilIdle();
    EXPECT_EQ(current().messages("transcribe_start").back()["main_language"], "auto");
}

TEST_F(StreamingRoadTest, ACaptureWithoutChunksGivesUpTheSessionAndSendsTheRecordingInOneGo)
{
    rig.sound.primaryFailure = std::make_exception_ptr(VoctoError::microphoneNotFound());
    const LogCapture log;
    rig.dictate(1);
    rig.waitUntilIdle();
    EXPECT_THAT(log.text(), HasText("[Streaming] recorder fell back to non-engine path"));
    EXPECT_EQ(rig.engine.lastResult(), "Sent again.");
    EXPECT_EQ(current().messages("transcribe_start").size(), 1U);
    EXPECT_TRUE(current().messages("audio_end").empty());
    EXPECT_EQ(current().messages("transcribe").size(), 1U);
}

TEST_F(StreamingRoadTest, AnOnDeviceRecogniserNeverStreams)
{
    rig.engine.setTranscriptionBackend(std::make_shared<ScriptedLocalBackend>());
    rig.dictate(1);
    rig.waitUntilIdle();
    EXPECT_EQ(rig.engine.lastResult(), "hello world");
    EXPECT_TRUE(current().messages("transcribe_start").empty());
}

struct ChunkLogging {
    const char* name;
    std::optional<const char*> value;
    bool logsEachChunk;
};

class ChunkLogs : public StreamingRoadTest, public testing::WithParamInterface<ChunkLogging> {};

TEST_P(ChunkLogs, ShowEachChunkAndTotalsEveryEighthChunkOnlyWhenAsked)
{
    if (GetParam().value)
        qputenv("VOCTO_STREAM_DEBUG", *GetParam().value);
    QLoggingCategory::setFilterRules("com.marden.vocto.engine.debug=true");
    LogCapture log;
    rig.dictate(1.5);
    rig.waitUntilIdle();
    QLoggingCategory::setFilterRules("");
    qunsetenv("VOCTO_STREAM_DEBUG");

    const auto chunks = log.text().count("[Streaming] chunk #");
    const auto totals = log.text().count("[Streaming] chunks_total=");
    EXPECT_EQ(chunks > 0, GetParam().logsEachChunk);
    EXPECT_EQ(totals > 0, GetParam().logsEachChunk) << "the terminal gets no line for every few chunks";
    if (GetParam().logsEachChunk) {
        EXPECT_GE(totals, 2);
        EXPECT_EQ(totals, chunks / 8);
    }
}

INSTANTIATE_TEST_SUITE_P(StreamingRoad, ChunkLogs,
    testing::Values(ChunkLogging{"Unset", std::nullopt, false}, ChunkLogging{"One", "1", true},
        ChunkLogging{"True", "true", false}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace vocto
