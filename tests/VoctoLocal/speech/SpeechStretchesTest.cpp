#include "VoctoLocal/speech/SpeechStretches.h"
#include "support/Testing.h"

#include <cmath>
#include <numbers>

namespace vocto {
namespace {

constexpr double rate = 16'000;

/// Stands in for speech: a loud tone for `speech` seconds, then `pause` seconds of faint room noise, in turn.
std::vector<float> phrases(const std::vector<std::pair<double, double>>& parts)
{
    std::vector<float> samples;
    for (const auto& [speech, pause] : parts) {
        for (int index = 0; index < int(speech * rate); ++index)
            samples.push_back(float(0.3 * std::sin(2 * std::numbers::pi * 200 * index / rate)));
        for (int index = 0; index < int(pause * rate); ++index)
            samples.push_back(index % 2 == 0 ? 0.001F : -0.001F);
    }
    return samples;
}

double seconds(std::optional<std::size_t> cut)
{
    return cut ? double(*cut) / rate : -1;
}

TEST(SpeechStretches, CutsInTheLastPauseAfterTheShortestStretch)
{
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> parts;
        double cut; // seconds, -1 for none
    };
    const std::vector<Case> cases{
        {"too short to cut", {{1.5, 0.5}, {0.5, 0}}, -1},
        {"a pause too early", {{1.0, 0.6}, {3.0, 0}}, -1},
        {"a gap between words is no pause", {{2.0, 0.1}, {2.0, 0}}, -1},
        {"in the middle of the pause", {{3.0, 0.6}, {1.0, 0}}, 3.3},
        {"the last of several pauses", {{3.0, 0.6}, {2.0, 1.0}, {1.0, 0}}, 6.1},
        {"a little into a pause that goes on", {{3.5, 0.5}}, 3.64},
        {"no speech yet", {{0, 4.0}}, -1},
    };
    for (const auto& [what, parts, cut] : cases) {
        const auto samples = phrases(parts);
        const auto found = seconds(SpeechStretches::nextCut(samples));
        if (cut < 0)
            EXPECT_EQ(found, -1) << what;
        else
            EXPECT_NEAR(found, cut, 0.03) << what;
    }
}

TEST(SpeechStretches, SpeechWithoutAPauseIsCutBetweenWordsBeforeTheLongest)
{
    auto samples = phrases({{25.0, 0}});
    const auto soften = [&](double from, double length, float factor) {
        for (auto index = std::size_t(from * rate); index < std::size_t((from + length) * rate); ++index)
            samples[index] *= factor;
    };
    // A gap between two words at 13 s, too short for a pause, and later the near silence of a consonant's closure
    // inside a word, quieter still but only 20 ms long.
    soften(13.0, 0.2, 0.05F);
    soften(16.0, 0.02, 0.01F);
    EXPECT_NEAR(seconds(SpeechStretches::nextCut(samples)), 13.1, 0.06);
    EXPECT_EQ(SpeechStretches::nextCut(std::span(samples).first(19 * 16'000)), std::nullopt);
}

TEST(SpeechStretches, SplitsAllTheAudioInOrder)
{
    const auto samples = phrases({{4.0, 0.8}, {8.0, 0.8}, {30.0, 0.5}, {1.0, 0}});
    const auto stretches = SpeechStretches::split(samples);
    ASSERT_GE(stretches.size(), 4U);
    const float* next = samples.data();
    for (const auto stretch : stretches) {
        EXPECT_EQ(stretch.data(), next);
        EXPECT_LE(stretch.size(), SpeechStretches::longest);
        next += stretch.size(); // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
    }
    EXPECT_EQ(next, samples.data() + samples.size()); // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
    EXPECT_TRUE(SpeechStretches::isAudible(stretches.front()));
    EXPECT_FALSE(SpeechStretches::isAudible(phrases({{0, 2.0}})));
}

TEST(SpeechStretches, KeepsWhatFitsInOneStretchWhole)
{
    // Cut at the last pause before the longest stretch; the rest fits, and its own pause stays inside it.
    const auto samples = phrases({{12.0, 0.6}, {6.0, 0.6}, {4.0, 0.6}, {2.0, 0}});
    const auto stretches = SpeechStretches::split(samples);
    ASSERT_EQ(stretches.size(), 2U);
    EXPECT_NEAR(double(stretches[0].size()) / rate, 18.9, 0.03);
    EXPECT_NEAR(double(stretches[1].size()) / rate, 6.9, 0.03);
    EXPECT_EQ(SpeechStretches::split(phrases({{4.0, 0.8}, {3.0, 0}})).size(), 1U);
}

TEST(SpeechStretches, TheFadingEndOfAWordAfterACutIsNoSpeech)
{
    const auto level = SpeechStretches::quietLevel(phrases({{3.0, 0.5}}));
    // A tone of that amplitude for that long.
    const auto tone = [](double amplitude, double seconds) {
        std::vector<float> samples(std::size_t(seconds * rate));
        for (std::size_t index = 0; index < samples.size(); ++index)
            samples[index] = float(amplitude * std::sin(2 * std::numbers::pi * 200 * double(index) / rate));
        return samples;
    };
    struct Case {
        const char* what;
        std::vector<float> samples;
        bool speech;
    };
    auto fading = tone(0.025, 0.3);
    const auto noise = phrases({{0, 0.4}});
    fading.insert(fading.end(), noise.begin(), noise.end());
    const std::vector<Case> cases{
        {"audible, as quiet as a pause beside that speech", fading, false},
        {"a short word", tone(0.3, 0.15), true},
        {"room noise", noise, false},
    };
    for (const auto& [what, samples, speech] : cases) {
        EXPECT_TRUE(!speech || SpeechStretches::isAudible(samples)) << what;
        EXPECT_EQ(SpeechStretches::holdsSpeech(samples, level), speech) << what;
    }
    EXPECT_TRUE(SpeechStretches::isAudible(fading));
}

} // namespace
} // namespace vocto
