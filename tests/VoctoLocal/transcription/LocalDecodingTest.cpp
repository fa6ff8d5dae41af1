#include "VoctoLocal/transcription/LocalDecoding.h"
#include "support/Testing.h"

namespace vocto {
namespace {

TEST(LocalDecoding, QuantizedModelsDecodeOnceWithTimestampsAndNoThresholds)
{
    const auto quantized = localDecoding("openai_whisper-large-v3-v20240930_turbo_632MB", {});
    EXPECT_EQ(quantized.fallbackRetries, 0);
    EXPECT_EQ(quantized.timestamps, TimestampTokens::decoded);
    EXPECT_FALSE(quantized.entropyThreshold || quantized.logProbabilityThreshold || quantized.noSpeechThreshold);

    const auto full = localDecoding("openai_whisper-base", {"transcribe", 0.4F});
    EXPECT_EQ(full.fallbackRetries, 5);
    EXPECT_EQ(full.timestamps, TimestampTokens::skipped);
    EXPECT_EQ(full.entropyThreshold, 2.4F);
    EXPECT_EQ(full.logProbabilityThreshold, -1.0F);
    EXPECT_EQ(full.noSpeechThreshold, 0.6F);
    EXPECT_EQ(full.temperature, 0.4F);
    EXPECT_FALSE(isQuantizedModel("openai_whisper-632MB-base"));
}

TEST(LocalDecoding, OnlyTheExactWordTranslates)
{
    const std::vector<std::pair<QString, SpeechTask>> cases{{"translate", SpeechTask::translate},
        {"Translate", SpeechTask::transcribe}, {"translation", SpeechTask::transcribe},
        {"transcribe", SpeechTask::transcribe}};
    for (const auto& [task, expected] : cases)
        EXPECT_EQ(localDecoding("openai_whisper-base", {task, 0}).task, expected) << task.toStdString();
}

} // namespace
} // namespace vocto
