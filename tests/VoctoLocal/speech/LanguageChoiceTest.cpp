#include "VoctoLocal/speech/LanguageChoice.h"
#include "VoctoKit/base/Error.h"
#include "support/Testing.h"

namespace vocto {
namespace {

using enum Language;

struct ChoiceCase {
    Language main;
    Languages selected;
    LanguageProbabilities detected;
    std::optional<QString> chosen;
    bool detects;
};

TEST(LanguageChoice, PrefersTheMainLanguageThenTheLikeliestSelectedOne)
{
    const std::vector<ChoiceCase> cases{
        {english, {ukrainian, english}, {{"uk", 0.9F}}, "en", false},
        {automatic, {ukrainian, polish}, {{"uk", 0.3F}, {"pl", 0.2F}, {"ru", 0.5F}}, "uk", true},
        {automatic, {german}, {{"en", 0.9F}}, "de", true},
        {automatic, {polish, ukrainian}, {{"uk", 0.4F}, {"pl", 0.4F}}, "pl", true},
        {automatic, {automatic}, {{"en", 1.0F}}, std::nullopt, false},
        {automatic, {}, {{"en", 1.0F}}, std::nullopt, false},
    };
    for (const auto& [main, selected, detected, chosen, detects] : cases) {
        bool detectedOnce = false;
        const auto result = chooseLanguage(main, selected, [&] {
            detectedOnce = true;
            return detected;
        });
        EXPECT_EQ(result, chosen) << chosen.value_or("none").toStdString();
        EXPECT_EQ(detectedOnce, detects) << chosen.value_or("none").toStdString();
    }
}

TEST(LanguageChoice, AFailedDetectionLeavesTheChoiceToTheModel)
{
    const LogCapture log;
    const auto result =
        chooseLanguage(automatic, {english, german}, []() -> LanguageProbabilities { throw Error("no mel"); });
    EXPECT_EQ(result, std::nullopt);
    EXPECT_THAT(log.text(), HasText("Lang detect failed: no mel"));
}

} // namespace
} // namespace vocto
