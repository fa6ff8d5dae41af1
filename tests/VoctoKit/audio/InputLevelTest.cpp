#include "VoctoKit/audio/InputLevel.h"
#include "VoctoKit/audio/AudioGate.h"
#include "support/Testing.h"

namespace vocto {
namespace {

/// `count` levels, of which the first `silent` are below the silence level.
std::vector<float> levels(std::size_t count, std::size_t silent, float loud = 0.5F)
{
    std::vector<float> result(count, loud);
    std::fill_n(result.begin(), silent, 0.01F);
    return result;
}

TEST(InputLevelTest, IsTwentyFourTimesTheRmsAtMostOne)
{
    EXPECT_FLOAT_EQ(level::ofFrames(std::vector(160, 0.01F), 1), 0.24F);
    EXPECT_FLOAT_EQ(level::ofFrames(std::vector(160, -0.01F), 1), 0.24F);
    EXPECT_FLOAT_EQ(level::ofFrames(std::vector(160, 0.05F), 1), 1);
    // Channels are mixed down first: one silent channel of two halves the level.
    EXPECT_FLOAT_EQ(level::ofFrames(std::vector{0.01F, 0.01F, 0.01F, 0.01F}, 2), 0.24F);
    EXPECT_FLOAT_EQ(level::ofFrames(std::vector{0.01F, 0.0F, 0.01F, 0.0F}, 2), 0.12F);
    EXPECT_NEAR(level::ofPower(-40), 0.24F, 1e-6F);
    EXPECT_FLOAT_EQ(level::ofPower(-20), 1);
}

TEST(InputLevelTest, SpeechNeedsFewerThanFourInFiveQuietSamplesAfterTheFirstTwenty)
{
    struct Case {
        std::vector<float> samples;
        bool speech;
    };
    auto settlingThenLoud = std::vector(20, 0.0F);
    settlingThenLoud.push_back(0.5F);
    auto exactlyAtTheThreshold = levels(100, 80);
    exactlyAtTheThreshold.insert(exactlyAtTheThreshold.begin(), 20, 0.5F);
    auto justBelowIt = levels(100, 79);
    justBelowIt.insert(justBelowIt.begin(), 20, 0.0F);
    const auto table = {
        Case{{}, false}, Case{std::vector(20, 0.5F), true}, Case{std::vector(5, 0.0F), false},
        Case{settlingThenLoud, true}, Case{exactlyAtTheThreshold, false}, Case{justBelowIt, true},
        Case{std::vector(120, 0.02F), true}, // 0.02 is not quiet
    };
    for (const auto& [samples, speech] : table)
        EXPECT_EQ(level::showsSpeech(samples), speech) << testing::PrintToString(samples.size());
}

TEST(AudioGateTest, RejectsMostlySilentRecordingsOfTwoSecondsOrMore)
{
    auto samples = levels(100, 80);
    samples.insert(samples.begin(), 20, 0.5F);

    EXPECT_EQ(AudioGate::decide(samples, 3), AudioGate::Decision(AudioGate::RejectSilence{0.8F}));
    EXPECT_EQ(AudioGate::decide(samples, 1.99), AudioGate::Decision(AudioGate::Pass{}));
    EXPECT_EQ(AudioGate::decide(levels(20, 20), 3), AudioGate::Decision(AudioGate::Pass{}));
    EXPECT_EQ(AudioGate::decide(levels(120, 99), 3), AudioGate::Decision(AudioGate::Pass{}));
    // Over 21 or more levels it agrees with the recorder's own test.
    for (const std::size_t silent : {0, 50, 95, 96, 100, 120})
        EXPECT_EQ(std::holds_alternative<AudioGate::RejectSilence>(AudioGate::decide(levels(120, silent), 2)),
            !level::showsSpeech(levels(120, silent)));
}

} // namespace
} // namespace vocto
