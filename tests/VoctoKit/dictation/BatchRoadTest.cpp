#include "EngineRig.h"

namespace vocto {
namespace {

class BatchRoadTest : public testing::Test {
protected:
    EngineRig rig;
    ScriptedPeer& peer = rig.peer;
    VoctoEngine& engine = rig.engine;
};

TEST_F(BatchRoadTest, UploadsTheRecordingAndDeliversTheTrimmedTextWhenNoFormattingIsWanted)
{
    rig.answerUpload("  hello there ");
    rig.dictate(1.2);
    EXPECT_EQ(engine.state(), VoctoState::processing);
    rig.waitUntilIdle();

    EXPECT_EQ(engine.lastResult(), "hello there");
    EXPECT_EQ(engine.lastRawTranscription(), "  hello there ");
    EXPECT_EQ(rig.delivered, QStringList{"hello there"});
    EXPECT_EQ(engine.error(), std::nullopt);
    EXPECT_TRUE(peer.requestsTo("/v1/format").empty());
    const auto upload = peer.requestsTo("/v1/transcribe").at(0);
    EXPECT_EQ(upload.header("authorization"), "Bearer session-token");

    const auto history = rig.history();
    ASSERT_EQ(history.size(), 1U);
    EXPECT_EQ(history[0].rawText, "  hello there ");
    EXPECT_EQ(history[0].formattedText, "hello there");
    EXPECT_FALSE(history[0].wasTranslated);
    EXPECT_NEAR(*history[0].recordingDuration, 1.2, 0.11);
    const auto stats = rig.stats.pendingStats();
    ASSERT_FALSE(stats.empty());
    EXPECT_EQ(stats.back().wordCount, 2);
    EXPECT_FALSE(stats.back().metadata.has_value());
    EXPECT_FALSE(rig.sound.isCapturing());
}

struct FormatCase {
    const char* name;
    const char* tone;
    bool translate;
    const char* transcript;
    bool formats;
};

class FormatStep : public BatchRoadTest, public testing::WithParamInterface<FormatCase> {};

TEST_P(FormatStep, FormatsOnlyWhatATonedOrTranslatedDictationNeeds)
{
    const auto& step = GetParam();
    rig.data.settings.setTone(step.tone);
    rig.data.settings.setTranslateMode(step.translate);
    rig.answerUpload(step.transcript);
    peer.on("POST", "/v1/format", ScriptedPeer::Response::json(200, R"({"text": "Formatted."})"));
    rig.dictate(1);
    rig.waitUntilIdle();

    const auto formats = peer.requestsTo("/v1/format");
    ASSERT_EQ(formats.size(), step.formats ? 1U : 0U);
    if (step.formats) {
        EXPECT_EQ(formats[0].json()["text"].toString(), step.transcript);
        EXPECT_EQ(formats[0].json()["tone"].toString(), step.tone);
        EXPECT_EQ(engine.lastResult(), "Formatted.");
    } else {
        EXPECT_EQ(engine.lastResult(), QString(step.transcript).trimmed());
    }
}

INSTANTIATE_TEST_SUITE_P(BatchRoad, FormatStep,
    testing::Values(FormatCase{"ToneNone", "none", false, " one two three ", false},
        FormatCase{"TwoWordsWithATone", "formal", false, "two words", false},
        FormatCase{"ThreeWordsWithATone", "formal", false, " three whole words", true},
        FormatCase{"TranslationOfOneWord", "none", true, "word", true},
        FormatCase{"OnlyLineBreaksAndSpaces", "none", false, " \n ", false}),
    [](const auto& info) { return info.param.name; });

TEST_F(BatchRoadTest, AnUnauthorizedAnswerEndsTheSession)
{
    peer.on("POST", "/v1/transcribe", ScriptedPeer::Response::json(401, R"({"error": {"code": "unauthorized"}})"));
    rig.dictate(1);
    rig.waitUntilIdle();
    EXPECT_EQ(engine.error(), "Session expired. Please sign in again.");
    EXPECT_FALSE(rig.auth.isAuthenticated());
    EXPECT_TRUE(rig.history().empty());
    EXPECT_TRUE(rig.delivered.isEmpty());
    // Signing in again starts afresh: the old failure is not shown over the new session.
    rig.auth.saveWebSession("new-token", rig.clock.now().addDays(30).toString(Qt::ISODate), "a@b.c", "apple");
    EXPECT_EQ(engine.error(), std::nullopt);
}

TEST_F(BatchRoadTest, AFailedUploadEndsWithTheServicesMessage)
{
    peer.on("POST", "/v1/transcribe", ScriptedPeer::Response::text(500, "busy"));
    rig.dictate(1);
    rig.waitUntilIdle();
    EXPECT_EQ(engine.error(), "Transcription failed (HTTP 500): busy");
    EXPECT_TRUE(rig.history().empty());
    EXPECT_EQ(rig.sound.volumesSet.back(), 0.8F);
    EXPECT_TRUE(QDir(rig.temporary.path()).isEmpty());
}

TEST_F(BatchRoadTest, OnDeviceResultsAreCleanedUpAndCountedWithTheirDetail)
{
    auto backend = std::make_shared<ScriptedLocalBackend>();
    auto cleanup = std::make_shared<MarkingCleanup>();
    engine.setTranscriptionBackend(backend);
    engine.setCleanupBackend(cleanup);
    rig.data.dictionary.insert({.text = "Vocto"});
    engine.onRecordingStarted = []() -> Task<std::optional<CleanupContext>> {
        co_return CleanupContext{.ocrText = "window text", .dictionaryHints = {"Vocto"}, .tone = "ignored"};
    };
    rig.data.settings.setTone("casual");
    rig.dictate(1);
    rig.waitUntilIdle();

    EXPECT_EQ(engine.lastResult(), "[hello world]");
    EXPECT_EQ(engine.lastRawTranscription(), "hello world");
    ASSERT_EQ(cleanup->contexts.size(), 1U);
    EXPECT_EQ(cleanup->contexts[0]->ocrText, "window text");
    EXPECT_EQ(cleanup->contexts[0]->tone, "casual");
    const auto metadata = rig.stats.pendingStats().back().metadata;
    ASSERT_TRUE(metadata);
    EXPECT_EQ(metadata->provider, "local");
    EXPECT_EQ(metadata->transcriptionMs, 42);
    EXPECT_EQ(metadata->detectedLanguage, "en");
    EXPECT_EQ(metadata->tone, "casual");
    EXPECT_TRUE(peer.requestsTo("/v1/transcribe").empty());
}

TEST_F(BatchRoadTest, AFailedCleanupDeliversTheUncleanedTextWithoutDetail)
{
    engine.setTranscriptionBackend(std::make_shared<ScriptedLocalBackend>());
    auto cleanup = std::make_shared<MarkingCleanup>();
    cleanup->failure = "model crashed";
    engine.setCleanupBackend(cleanup);
    rig.dictate(1);
    rig.waitUntilIdle();
    EXPECT_EQ(engine.lastResult(), "hello world");
    EXPECT_EQ(engine.error(), std::nullopt);
    EXPECT_FALSE(rig.stats.pendingStats().back().metadata.has_value());
}

TEST_F(BatchRoadTest, AFormattedResultIsNotCleanedAgain)
{
    auto backend = std::make_shared<ScriptedLocalBackend>();
    backend->result = {"hello world", "Hello, world.", 0, std::nullopt};
    auto cleanup = std::make_shared<MarkingCleanup>();
    engine.setTranscriptionBackend(backend);
    engine.setCleanupBackend(cleanup);
    rig.dictate(1);
    rig.waitUntilIdle();
    EXPECT_EQ(engine.lastResult(), "Hello, world.");
    EXPECT_TRUE(cleanup->contexts.empty());
}

TEST_F(BatchRoadTest, AContextPrefetchedForOneDictationNeverReachesTheNext)
{
    auto backend = std::make_shared<ScriptedLocalBackend>();
    auto cleanup = std::make_shared<MarkingCleanup>();
    engine.setTranscriptionBackend(backend);
    engine.setCleanupBackend(cleanup);
    const Promise<std::optional<CleanupContext>> slowWindow;
    int prefetches = 0;
    const auto secondWindow = []() -> Task<std::optional<CleanupContext>> {
        co_return CleanupContext{.ocrText = "the second window"};
    };
    engine.onRecordingStarted = [&]() -> Task<std::optional<CleanupContext>> {
        return ++prefetches == 1 ? slowWindow.task() : secondWindow();
    };
    rig.dictate(1);
    rig.waitUntilIdle();

    // The first window's text arrives late, while the second dictation, which has its own, is being recorded.
    await(engine.startRecording());
    rig.speak(1);
    slowWindow.resolve(CleanupContext{.ocrText = "the first window"});
    drainEvents();
    await(engine.stopRecordingAndProcess());
    rig.waitUntilIdle();
    EXPECT_EQ(engine.error(), std::nullopt);
    EXPECT_EQ(prefetches, 2);
    EXPECT_EQ(rig.delivered, (QStringList{"[hello world]", "[hello world]"}));
    ASSERT_EQ(cleanup->contexts.size(), 2U);
    EXPECT_EQ(cleanup->contexts[0]->ocrText, std::nullopt);
    EXPECT_EQ(cleanup->contexts[1]->ocrText, "the second window");
}

TEST_F(BatchRoadTest, AnOnDeviceFailureEndsWithItsMessage)
{
    auto backend = std::make_shared<ScriptedLocalBackend>();
    backend->failure = std::make_exception_ptr(Error("The speech model is damaged."));
    engine.setTranscriptionBackend(backend);
    rig.dictate(1);
    rig.waitUntilIdle();
    EXPECT_EQ(engine.error(), "The speech model is damaged.");
    EXPECT_EQ(engine.lastResult(), std::nullopt);
}

} // namespace
} // namespace vocto
