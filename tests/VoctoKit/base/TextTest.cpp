#include "VoctoKit/base/Text.h"
#include "support/Testing.h"

namespace vocto::text {
namespace {

const QString decomposedCafe = QString::fromUtf8("cafe\u0301");
const QString composedCafe = QString::fromUtf8("caf\u00e9");

TEST(Text, CountsWhatAPersonSeesAsOneCharacter)
{
    const auto flag = QString::fromUtf8("🇺🇦");
    const auto family = QString::fromUtf8("👩‍👩‍👧");
    EXPECT_EQ(characterCount(decomposedCafe), 4);
    EXPECT_EQ(characters(flag + "a" + family), (QStringList{flag, "a", family}));
    EXPECT_EQ(characterCount(QString::fromUtf8("\r\n")), 1);
    EXPECT_EQ(characterCount(""), 0);
}

TEST(Text, CutsOnlyBetweenCharacters)
{
    EXPECT_EQ(prefix(decomposedCafe, 4), decomposedCafe);
    EXPECT_EQ(prefix(decomposedCafe, 3), "caf");
    EXPECT_EQ(suffix(decomposedCafe, 1), QString::fromUtf8("e\u0301"));
    EXPECT_EQ(prefix("abc", 10), "abc");
    EXPECT_EQ(suffix("abc", -1), "");
}

TEST(Text, CanonicallyEqualFormsAreEqual)
{
    EXPECT_NE(decomposedCafe, composedCafe);
    EXPECT_TRUE(canonicallyEqual(decomposedCafe, composedCafe));
    EXPECT_EQ(normalized(decomposedCafe), composedCafe);
    EXPECT_FALSE(canonicallyEqual("cafe", composedCafe));
}

TEST(Text, ChangesCaseForWholeUnicode)
{
    EXPECT_EQ(uppercased(QString::fromUtf8("ї")), QString::fromUtf8("Ї"));
    EXPECT_EQ(uppercased(QString::fromUtf8("straße")), "STRASSE");
    EXPECT_EQ(lowercased(QString::fromUtf8("ПРИВІТ")), QString::fromUtf8("привіт"));
    EXPECT_EQ(folded(QString::fromUtf8("Straße")), folded("STRASSE"));
    EXPECT_EQ(folded(decomposedCafe), folded(QString::fromUtf8("CAF\u00c9")));
    EXPECT_TRUE(containsIgnoringCase(QString::fromUtf8("Привіт, Світе"), QString::fromUtf8("СВІТ")));
    EXPECT_FALSE(containsIgnoringCase("hello", "world"));
}

TEST(Text, SearchIgnoresCaseAndAccents)
{
    const auto key = searchKey(QString::fromUtf8("Crème BRÛLÉE at the Café, Straße"));
    for (const auto* typed : {"creme brulee", "CAFÉ", "cafe\u0301", "strasse", "", "BRÛL"})
        EXPECT_TRUE(key.contains(searchKey(QString::fromUtf8(typed)))) << typed;
    EXPECT_FALSE(key.contains(searchKey("cafes")));
    EXPECT_TRUE(searchKey(QString::fromUtf8("ПРИВІТ, світе")).contains(searchKey(QString::fromUtf8("привіт"))));
}

TEST(Text, TrimsWhiteSpaceOrOnlySpacesAndTabs)
{
    const auto padded = QString::fromUtf8("\u00a0\t word \n\u3000");
    EXPECT_EQ(trimmed(padded), "word");
    EXPECT_EQ(trimmedSpaces(padded), "word \n");
    EXPECT_EQ(trimmedSpaces(" \t"), "");
    EXPECT_EQ(trimmed(""), "");
}

TEST(Text, WordsAreSeparatedBySpacesAlone)
{
    EXPECT_EQ(words("  one  two\nthree\tfour. "), (QStringList{"one", "two\nthree\tfour."}));
    EXPECT_EQ(wordCount(QString::fromUtf8("Привіт світе")), 2);
    EXPECT_EQ(wordCount("   "), 0);
    EXPECT_EQ(wordCount(""), 0);
    EXPECT_EQ(wordCount("  two   words  "), 2);
}

TEST(Text, InvalidUtf8IsRefusedAndBrokenTextDoesNotCrash)
{
    EXPECT_EQ(fromUtf8(QByteArray("caf\xc3")), std::nullopt);
    EXPECT_EQ(fromUtf8(QByteArray("\xed\xa0\x80")), std::nullopt); // an encoded surrogate
    EXPECT_EQ(fromUtf8(QByteArray("caf\xc3\xa9")), composedCafe);

    const QString loneSurrogate(QChar(0xd800));
    const auto broken = QString("a") + loneSurrogate + "b";
    EXPECT_EQ(characterCount(broken), 3);
    EXPECT_EQ(uppercased(broken).size(), 3);
    EXPECT_EQ(normalized(broken).size(), 3);
    EXPECT_EQ(characterCount(QString::fromUtf8(QByteArray("\xff\xfe"))), 2);
}

} // namespace
} // namespace vocto::text
