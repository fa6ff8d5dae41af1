#include "VoctoKit/companion/WordDiff.h"
#include "support/Testing.h"

namespace vocto::WordDiff {

void PrintTo(const Replacement& replacement, std::ostream* stream)
{
    *stream << '(' << replacement.oldWord.toStdString() << ", " << replacement.newWord.toStdString() << ')';
}

namespace {

TEST(WordDiff, FindsTheReplacedWords)
{
    const auto cafe = QString::fromUtf8("caf\u00e9");
    const std::vector<std::tuple<QString, QString, std::vector<Replacement>>> cases{
        {"same old text", "same old text", {}},
        {"a b c", "a x c", {{"b", "x"}}},
        {"Hello world", "hello world", {{"Hello", "hello"}}},
        {"one two", "one two three four", {}},
        {"a b c d e f", "a b c d e f g h i", {}},
        {"a b c d e f", "a b x c d e f g", {}},
        {"I like kats very much", "I really like cats very much", {{"kats", "cats"}}},
        {"please call Martin tomorrow morning", "please call Martina tomorrow", {{"Martin", "Martina"}}},
        {"meet at the cafe on Main street", "meet at the " + cafe + " on Main Street please",
            {{"cafe", cafe}, {"street", "Street"}}},
        {"the cat sat", "the dog sat down", {}},
        {"  a   b c ", "a x   c", {{"b", "x"}}},
        {QString::fromUtf8("cafe\u0301 ok"), cafe + " ok", {}},
        {"", "", {}},
        {"", "word", {}},
    };
    for (const auto& [oldText, newText, expected] : cases)
        EXPECT_EQ(changedWords(oldText, newText), expected) << oldText.toStdString() << " → " << newText.toStdString();
}

TEST(WordDiff, FindsTheLastOccurrenceInCharacters)
{
    EXPECT_EQ(lastOccurrenceOffset("ab cd ab", "ab"), 6);
    EXPECT_EQ(lastOccurrenceOffset("ab cd ab", "xy"), -1);
    EXPECT_EQ(lastOccurrenceOffset("ab cd ab", ""), -1);
    EXPECT_EQ(lastOccurrenceOffset(QString::fromUtf8("e\u0301 ab"), "ab"), 2);
    EXPECT_EQ(lastOccurrenceOffset(QString::fromUtf8("caf\u00e9 caf\u00e9"), QString::fromUtf8("cafe\u0301")), 5);
    EXPECT_EQ(lastOccurrenceOffset(QString::fromUtf8("e\u0301"), "e"), -1);
    EXPECT_EQ(lastOccurrenceOffset("Ab ab", "AB"), -1);
}

} // namespace
} // namespace vocto::WordDiff
