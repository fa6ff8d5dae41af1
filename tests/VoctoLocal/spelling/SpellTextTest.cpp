#include "VoctoLocal/spelling/SpellText.h"
#include "support/Testing.h"

namespace vocto {
namespace {

QString tokensOf(const QString& text)
{
    QStringList parts;
    for (const auto& token : tokenize(text))
        parts.append((token.isWord ? "w:" : "n:") + token.string);
    return parts.join('|');
}

TEST(SpellText, SplitsTextIntoWordAndNonWordRuns)
{
    const std::vector<std::pair<QString, QString>> cases{
        {"", ""},
        {"Hello, world!", "w:Hello|n:, |w:world|n:!"},
        {"будь-який", "w:будь-який"},
        {"a-", "w:a|n:-"},
        {"covid-19", "w:covid|n:-|n:19"},
        {"  x", "n:  |w:x"},
        {"a\u2013b", "w:a|n:\u2013|w:b"},
        {"don't stop", "w:don't|n: |w:stop"},
        {"'", "w:'"},
        {"п’ять l’amour", "w:п’ять|n: |w:l’amour"},
        {"mp3 R2D2 ok", "n:mp3|n: |n:R2D2|n: |w:ok"},
        {"-ab- -", "n:-|w:ab|n:- -"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(tokensOf(text), expected) << text.toStdString();
}

TEST(SpellText, TokensJoinBackIntoTheText)
{
    const QStringList texts{"Привіт,  світе! Як справи?\n", "e\u0301 ok", "👍🏽 x--y z'", QString(5000, u'я'),
        QString::fromUtf8("bad \xff\xfe bytes"), QString(QChar(0xD800)) + "lone"};
    for (const QString& text : texts) {
        QString joined;
        for (const auto& token : tokenize(text))
            joined += token.string;
        EXPECT_EQ(joined, text);
    }
}

TEST(SpellText, SkipsWordsThatAreNoOrdinaryWords)
{
    struct Case {
        QString word;
        Language language;
        bool skipped;
    };
    const std::vector<Case> cases{
        {"ok", Language::english, true},
        {"NASA", Language::english, true},
        {"HELLO", Language::english, true},
        {"ABCDEF", Language::english, false},
        {"iPhone", Language::english, true},
        {"McDonald", Language::english, true},
        {"Hello", Language::english, false},
        {"hello", Language::english, false},
        {"R2D2", Language::english, true},
        {"hello", Language::ukrainian, true},
        {"ABCDEF", Language::ukrainian, true},
        {"café", Language::ukrainian, false},
        {"привіт", Language::ukrainian, false},
        {"Київ", Language::ukrainian, false},
        {"don't", Language::russian, false},
    };
    for (const auto& [word, language, skipped] : cases)
        EXPECT_EQ(shouldSkipWord(word, language), skipped) << word.toStdString();
}

TEST(SpellText, MeasuresEditDistanceWithSwaps)
{
    EXPECT_EQ(editDistance("abc", "acb"), 1);
    EXPECT_EQ(editDistance("", "abc"), 3);
    EXPECT_EQ(editDistance("abc", ""), 3);
    EXPECT_EQ(editDistance("kitten", "sitting"), 3);
    EXPECT_EQ(editDistance("ca", "abc"), 3);
    EXPECT_EQ(editDistance("привт", "привіт"), 1);
    EXPECT_EQ(editDistance("e\u0301", "é"), 0);
    EXPECT_FALSE(containsNonASCII("plain"));
    EXPECT_TRUE(containsNonASCII("café"));
}

TEST(SpellText, GivesTheReplacementTheCaseOfTheWord)
{
    EXPECT_EQ(transferCase("Wrld", "world"), "World");
    EXPECT_EQ(transferCase("WRLDX", "world"), "WORLD");
    EXPECT_EQ(transferCase("wrld", "World"), "world");
    EXPECT_EQ(transferCase("I", "a"), "A");
    EXPECT_EQ(transferCase("Прівіт", "привіт"), "Привіт");
    EXPECT_EQ(transferCase("STRASE", "straße"), "STRASSE");
}

} // namespace
} // namespace vocto
