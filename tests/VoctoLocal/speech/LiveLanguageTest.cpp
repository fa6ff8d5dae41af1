#include "VoctoLocal/speech/LiveLanguage.h"
#include "support/Testing.h"

namespace vocto {
namespace {

using enum Language;

constexpr std::size_t second = 16'000;
/// What the recorder hands over at a time.
constexpr std::size_t chunk = 1024;

/// A detector that answers as it is told and remembers how much audio each detection heard.
struct FakeDetector {
    LanguageProbabilities answer;
    std::vector<std::size_t> heard;

    LiveLanguage::Detect detect()
    {
        return [this](std::span<const float> samples) {
            heard.push_back(samples.size());
            return answer;
        };
    }
};

/// Hears `length` of sound (or of silence), asking for a detection after each chunk as the idle worker does.
void hear(LiveLanguage& language, std::size_t length, bool audible = true)
{
    const std::vector<float> samples(chunk, audible ? 0.1F : 0.0F);
    for (std::size_t done = 0; done < length; done += chunk) {
        language.hear(samples);
        language.detectWhenDue();
    }
}

std::size_t secondsOf(std::size_t samples)
{
    return (samples + second / 2) / second;
}

TEST(LiveLanguage, ASureDetectionOverEightSecondsSettlesTheLanguageForTheRestOfTheRecording)
{
    struct Case {
        Languages selected;
        LanguageProbabilities answer;
        QString chosen;
    };
    // Sure among the allowed languages, whatever the others get.
    const std::vector<Case> cases{
        {{}, {{"en", 0.95F}, {"de", 0.05F}}, "en"},
        {{ukrainian, english}, {{"ru", 0.6F}, {"uk", 0.35F}, {"en", 0.02F}}, "uk"},
    };
    for (const auto& [selected, answer, chosen] : cases) {
        FakeDetector detector{answer, {}};
        LiveLanguage language({automatic, selected, {}}, detector.detect());
        hear(language, 7 * second);
        EXPECT_FALSE(language.isFinal());
        hear(language, 13 * second);
        EXPECT_TRUE(language.isFinal());
        EXPECT_EQ(language.current().decoded, chosen);
        EXPECT_EQ(language.choose().decoded, chosen);
        // After one second and two, sure, then at eight, which settles it: none as the speech went on, none at the
        // release.
        ASSERT_EQ(detector.heard.size(), 3U) << chosen.toStdString();
        EXPECT_EQ(secondsOf(detector.heard.back()), 8U);
    }
}

TEST(LiveLanguage, TheLikeliestLanguageSoFarChangesUntilTheWholeWindowIsHeard)
{
    // Sure of the wrong language over little speech, as short openings often are: it holds until eight seconds.
    FakeDetector detector{{{"pl", 0.99F}, {"cs", 0.01F}}, {}};
    LiveLanguage language({automatic, {}, {}}, detector.detect());
    hear(language, 3 * second);
    EXPECT_EQ(language.current().decoded, "pl");
    EXPECT_FALSE(language.isFinal());
    detector.answer = {{"cs", 0.6F}, {"sk", 0.4F}};
    hear(language, 4 * second);
    EXPECT_EQ(language.current().decoded, "pl");
    hear(language, 2 * second);
    EXPECT_EQ(language.current().decoded, "cs");
    std::vector<std::size_t> seconds;
    seconds.reserve(detector.heard.size());
    for (const auto heard : detector.heard)
        seconds.push_back(secondsOf(heard));
    EXPECT_EQ(seconds, (std::vector<std::size_t>{1, 2, 8}));

    // Eight seconds of nine are enough for the release.
    LiveLanguage released = language;
    EXPECT_EQ(released.choose().decoded, "cs");
    EXPECT_EQ(detector.heard.size(), 3U);
    EXPECT_TRUE(released.isFinal());

    // It goes on until a detection hears the whole window, and then no longer changes.
    hear(language, 35 * second);
    EXPECT_EQ(secondsOf(detector.heard.back()), 30U);
    EXPECT_TRUE(language.isFinal());
    const auto detections = detector.heard.size();
    hear(language, 40 * second);
    EXPECT_EQ(language.choose().decoded, "cs");
    EXPECT_EQ(detector.heard.size(), detections);
}

TEST(LiveLanguage, AShortDictationKeepsASureEarlyDetectionAndAnUnsureOneIsDetectedAgainAtTheRelease)
{
    FakeDetector sure{{{"en", 0.95F}, {"de", 0.05F}}, {}};
    LiveLanguage language({automatic, {}, {}}, sure.detect());
    hear(language, 7 * second);
    EXPECT_EQ(language.choose().decoded, "en");
    ASSERT_EQ(sure.heard.size(), 2U);
    EXPECT_EQ(secondsOf(sure.heard.back()), 2U);

    // Unsure, half of it heard is enough for the release; a worker too busy to detect while the user spoke leaves the
    // detection to the release, over all of it.
    for (const auto busy : {false, true}) {
        FakeDetector unsure{{{"uk", 0.55F}, {"ru", 0.45F}}, {}};
        LiveLanguage late({automatic, {}, {}}, unsure.detect());
        hear(late, 2 * second);
        if (busy)
            late.hear(std::vector<float>(6 * second, 0.1F));
        else
            hear(late, 5 * second);
        EXPECT_EQ(late.choose().decoded, "uk");
        ASSERT_EQ(unsure.heard.size(), 3U) << busy;
        EXPECT_EQ(secondsOf(unsure.heard.back()), busy ? 8U : 4U);
    }
}

TEST(LiveLanguage, CountsTheSpeechFromItsFirstSoundAndDetectsNothingForAFixedLanguage)
{
    FakeDetector detector{{{"en", 0.99F}}, {}};
    LiveLanguage language({automatic, {}, {}}, detector.detect());
    hear(language, 2 * second, false);
    EXPECT_TRUE(detector.heard.empty());
    hear(language, second);
    // The detection hears the silence too, which tells it where the speech begins in the window.
    ASSERT_EQ(detector.heard.size(), 1U);
    EXPECT_EQ(secondsOf(detector.heard.front()), 3U);

    FakeDetector unused{{{"en", 0.99F}}, {}};
    LiveLanguage fixed({german, {english}, {}}, unused.detect());
    hear(fixed, 5 * second);
    EXPECT_TRUE(fixed.isFinal());
    EXPECT_EQ(fixed.current().decoded, "de");
    EXPECT_EQ(fixed.choose().reported, "de");
    EXPECT_TRUE(unused.heard.empty());
}

} // namespace
} // namespace vocto
