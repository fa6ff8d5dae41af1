#include "VoctoLocal/cleanup/CleanupPrompt.h"
#include "support/Testing.h"

namespace vocto {
namespace {

using Mode = CleanupPrompt::Mode;

const auto& defaults()
{
    return LocalModelsConfig::embeddedDefaults().cleanup;
}

TEST(CleanupPromptTest, AToneWithAPromptRewritesInTheInputsLanguage)
{
    const auto automatic =
        CleanupPrompt::build(defaults(), CleanupContext{.language = Language::automatic, .tone = "casual"});
    EXPECT_EQ(automatic.mode, Mode::toneRewrite);
    EXPECT_EQ(automatic.systemPrompt, defaults().tonePrompts["casual"]);

    const auto ukrainian =
        CleanupPrompt::build(defaults(), CleanupContext{.language = Language::ukrainian, .tone = "casual"});
    EXPECT_TRUE(ukrainian.systemPrompt.startsWith(defaults().tonePrompts["casual"] + "\nINPUT LANGUAGE: Ukrainian."));
    EXPECT_TRUE(ukrainian.systemPrompt.endsWith("the output is in Ukrainian."));
    EXPECT_EQ(ukrainian.systemPrompt.count("Ukrainian"), 5);
    EXPECT_NE(ukrainian.fingerprint, automatic.fingerprint);
}

TEST(CleanupPromptTest, AnythingElseIsACleanupWhoseFingerprintStillNamesTheTone)
{
    auto served = defaults();
    served.tonePrompts = {{"formal", "Be formal."}};
    const auto professional =
        CleanupPrompt::build(served, CleanupContext{.language = Language::english, .tone = "professional"});
    EXPECT_EQ(professional.mode, Mode::cleanup);
    EXPECT_EQ(professional.systemPrompt, served.systemPrompt);
    EXPECT_EQ(professional.fingerprint, CleanupPrompt::digest("professional|english|"));

    const auto none = CleanupPrompt::build(served, std::nullopt);
    EXPECT_EQ(none.mode, Mode::cleanup);
    EXPECT_EQ(none.systemPrompt, served.systemPrompt);
    EXPECT_EQ(none.fingerprint, CleanupPrompt::digest("none|auto|"));
    EXPECT_EQ(none.fingerprint.size(), 64);
    EXPECT_EQ(none.fingerprint, none.fingerprint.toLower());
}

TEST(CleanupPromptTest, HintsEnterTheInstructionAndTheFingerprint)
{
    const auto prompt = CleanupPrompt::build(defaults(),
        CleanupContext{.dictionaryHints = {"Kyiv", "Odesa", "Kyiv", "say \"hi\""},
            .language = Language::english,
            .tone = "casual"});
    EXPECT_TRUE(prompt.systemPrompt.endsWith(
        "\n\nKnown vocabulary (preserve exact spelling): \"Kyiv\", \"Odesa\", \"say \\\"hi\\\"\"."));
    EXPECT_EQ(
        CleanupPrompt::fingerprintText("casual", Language::english, {"Kyiv", "Odesa"}), "casual|english|4:Kyiv5:Odesa");
    EXPECT_EQ(CleanupPrompt::fingerprintText("none", Language::automatic, {"Київ"}), "none|auto|8:Київ");
}

TEST(CleanupPromptTest, OnlyTheMostRecentHintsThatFitAreSelected)
{
    QStringList sixty;
    for (int index = 0; index < 60; ++index)
        sixty << QString("hint%1").arg(index, 2, 10, QChar('0'));
    const auto fifty = CleanupPrompt::selectHints(sixty);
    EXPECT_EQ(fifty, sixty.mid(10));

    QStringList long_;
    for (int index = 0; index < 60; ++index)
        long_ << QString(20, QChar('a' + index % 26)) + QString::number(index);
    const auto fitting = CleanupPrompt::selectHints(long_);
    EXPECT_LE(fitting.join(", ").size(), 600);
    EXPECT_GT((fitting.mid(0, 0) << long_.at(long_.size() - fitting.size() - 1) << fitting).join(", ").size(), 600);
    EXPECT_EQ(fitting.last(), long_.last());
}

} // namespace
} // namespace vocto
