#include "VoctoLocal/cleanup/ReplyChecks.h"
#include "VoctoLocal/config/LocalModelsConfig.h"
#include "support/Testing.h"

namespace vocto::replies {
namespace {

const auto& fillers()
{
    return LocalModelsConfig::embeddedDefaults().cleanup.fillerWords;
}

TEST(ReplyChecksTest, SanitizingDropsThinkingAndTheModelsTags)
{
    const auto& tags = LocalModelsConfig::embeddedDefaults().sanitize.stripTags;
    EXPECT_EQ(sanitize("<think>hm, punctuation</think>\n<|im_end|>Hello, world.", tags), "Hello, world.");
    EXPECT_EQ(sanitize("  <think>a</think>b<think>c</think> <end_of_turn>", tags), "b");
    EXPECT_EQ(sanitize("<think>never closed", tags), "<think>never closed");
    for (const auto* placeholder : {"", "...", "....", "."})
        EXPECT_TRUE(isPlaceholder(placeholder)) << placeholder;
    EXPECT_FALSE(isPlaceholder("..a"));
}

TEST(ReplyChecksTest, ContentWordsAreLowerCaseRunsOfLettersAndDigits)
{
    EXPECT_EQ(contentWords("Hello, World! It's 2024-05 — Київ."),
        (QStringList{"hello", "world", "it", "s", "2024", "05", "київ"}));
    EXPECT_EQ(contentWords(QString::fromUtf8("cafe\xcc\x81")), QStringList{QString::fromUtf8("caf\xc3\xa9")});
}

TEST(ReplyChecksTest, ACleanupMayDropFillersButNoOtherWord)
{
    EXPECT_EQ(checkCleanup("um so we meet at noon", "So we meet at noon.", fillers(), 1.0), std::nullopt);
    const auto missing = checkCleanup("um so we meet at noon", "We meet at noon.", fillers(), 1.0);
    ASSERT_TRUE(missing);
    EXPECT_EQ(std::get<WordsMissing>(*missing).sample, QStringList{"so"});

    const auto lost = checkCleanup("a b c d e f g", "", fillers(), 1.0);
    EXPECT_EQ(std::get<WordsMissing>(*lost).sample.size(), missingWordsSample);
}

TEST(ReplyChecksTest, TheWordCountThresholdHoldsForAnyServedValue)
{
    // Four distinct non-filler words, all kept.
    const QString input = "we meet at noon", reply = "We meet at noon.";
    EXPECT_EQ(checkCleanup(input, reply, fillers(), 1.0), std::nullopt);
    const auto tooFew = checkCleanup(input, reply, fillers(), 1.5);
    ASSERT_TRUE(tooFew);
    EXPECT_EQ(std::get<TooFewWords>(*tooFew).input, 4);
    EXPECT_EQ(std::get<TooFewWords>(*tooFew).reply, 4);
    EXPECT_EQ(checkCleanup(input, "We meet at noon, two more.", fillers(), 1.5), std::nullopt) << "6 of trunc(6.0)";
    EXPECT_TRUE(checkCleanup(input, reply, fillers(), 1e300)) << "beyond reach fails, without overflowing";
    EXPECT_EQ(checkCleanup(input, reply, fillers(), -1e300), std::nullopt);
}

TEST(ReplyChecksTest, AToneRewriteKeepsWithinAThirdAndThreeTimesTheLength)
{
    const QString thirty(30, 'a');
    for (const auto& [length, passes] :
        std::vector<std::pair<int, bool>>{{10, true}, {90, true}, {9, false}, {91, false}})
        EXPECT_EQ(checkToneLength(thirty, QString(length, 'b')) == std::nullopt, passes) << length;
    const auto failed = checkToneLength(thirty, "b");
    EXPECT_EQ(std::get<LengthOutOfBounds>(*failed).input, 30);
    EXPECT_EQ(checkToneLength("", "anything"), std::nullopt);
}

TEST(ReplyChecksTest, AToneRewriteKeepsEveryWritingSystemOfFiveLettersOrMore)
{
    const QString ukrainian = "Привіт, як справи?"; // 14 Cyrillic letters
    const auto dropped = checkToneScripts(ukrainian, "Hi, how are you?");
    ASSERT_TRUE(dropped);
    EXPECT_EQ(std::get<ScriptsDropped>(*dropped).scripts, "cyrillic:14->0");
    EXPECT_EQ(checkToneScripts(ukrainian, "Привіт!"), std::nullopt);
    EXPECT_EQ(checkToneScripts("Як OK", "OK"), std::nullopt) << "two Cyrillic letters do not count";
    EXPECT_EQ(script("ж"), Script::cyrillic);
    EXPECT_EQ(script("é"), Script::latin);
    EXPECT_EQ(script("字"), Script::cjk);
    EXPECT_EQ(script("1"), std::nullopt);
}

} // namespace
} // namespace vocto::replies
