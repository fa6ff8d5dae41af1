#include "VoctoKit/dictation/PostProcessing.h"
#include "support/TestData.h"
#include "support/Testing.h"

namespace vocto {
namespace {

/// Upper-cases the text, so that its work shows, and remembers what it was asked.
class ShoutingSpellChecker final : public SpellCheckerService {
public:
    std::vector<std::pair<QString, Language>> calls;

    Task<QString> check(QString text, Language language) override
    {
        calls.emplace_back(text, language);
        co_return text.toUpper();
    }
    Task<bool> isAvailable(Language) override { co_return true; }
};

class PostProcessingTest : public testing::Test {
protected:
    QString process(const QString& text, SpellCheck spellCheck = SpellCheck::off)
    {
        return await(processor.process(text, spellChecker, Language::english, spellCheck));
    }

    void addSnippet(const QString& name, const QString& content, int minutesAgo)
    {
        data.snippets.insert({.name = name, .content = content, .createdAt = now.addSecs(-60 * minutesAgo)});
    }

    const QDateTime now = QDateTime::currentDateTimeUtc();
    TestData data;
    std::shared_ptr<ShoutingSpellChecker> spellChecker = std::make_shared<ShoutingSpellChecker>();
    PostProcessor processor{data.dictionary, data.snippets};
};

TEST_F(PostProcessingTest, AppliesRulesThenSpellingThenSnippets)
{
    data.dictionary.insert({.text = "vocto|vokto", .replacement = "Vocto", .createdAt = now.addSecs(-60)});
    data.dictionary.insert({.text = "hint only", .createdAt = now});
    addSnippet("SIG", "best, vocto", 1);

    EXPECT_EQ(process("vokto sig", SpellCheck::on), "VOCTO best, vocto");
    ASSERT_EQ(spellChecker->calls.size(), 1U);
    EXPECT_EQ(spellChecker->calls[0], std::pair(QString("Vocto sig"), Language::english));
}

TEST_F(PostProcessingTest, LeavesTheSpellCheckerAloneWhenItIsOff)
{
    EXPECT_EQ(process("hello"), "hello");
    EXPECT_TRUE(spellChecker->calls.empty());
}

TEST_F(PostProcessingTest, ExpandsSnippetsIgnoringCaseAndWordEdges)
{
    addSnippet("addr", "1 Main St", 1);
    addSnippet("", "never", 0);
    EXPECT_EQ(process("My ADDR, myaddress"), "My 1 Main St, my1 Main Stess");
    EXPECT_EQ(process(""), "");
}

TEST_F(PostProcessingTest, NewerSnippetsGoFirstAndNoneExpandsItsOwnContent)
{
    addSnippet("sig", "older", 10);
    addSnippet("my sig", "newer has sig", 1);
    addSnippet("loop", "loop again", 5);
    EXPECT_EQ(process("my sig and sig, loop"), "newer has older and older, loop again");
}

TEST_F(PostProcessingTest, AnEditCountsFromTheNextDictation)
{
    data.dictionary.insert({.text = "vokto", .replacement = "Vocto"});
    addSnippet("sig", "yours", 1);
    EXPECT_EQ(process("vokto sig"), "Vocto yours");

    const auto rule = data.dictionary.findByText("vokto");
    ASSERT_TRUE(rule);
    data.dictionary.updateReplacement(rule->id, QString("VOCTO"));
    data.dictionary.insert({.text = "teh", .replacement = "the"});
    data.snippets.deleteAll();
    addSnippet("teh", "never", 0); // rules come first, so this finds nothing
    EXPECT_EQ(process("vokto teh sig"), "VOCTO the sig");
}

TEST_F(PostProcessingTest, ExpansionsFindEachOtherWhereFoldingChangesTheLength)
{
    // "ß" folds to "ss": positions behind an expansion must still meet the text.
    addSnippet("strasse", "STRASSE found", 2);
    addSnippet("gruss", "Grüße aus der Straße", 1);
    EXPECT_EQ(process("Viele GRUSS, ß gruss!"), "Viele Grüße aus der STRASSE found, ß Grüße aus der STRASSE found!");
}

TEST_F(PostProcessingTest, KeepsTheTextWhenTheStoresFail)
{
    data.dictionary.insert({.text = "a", .replacement = "b"});
    addSnippet("x", "y", 1);
    data.container.mainContext().execute("DROP TABLE ZDICTIONARYENTRY");
    data.container.mainContext().execute("DROP TABLE ZSNIPPET");
    LogCapture log;
    EXPECT_EQ(process("a x"), "a x");
    EXPECT_THAT(log.text(), HasText("fetchReplacementRules threw"));
    EXPECT_THAT(log.text(), HasText("Failed to fetch snippets"));
}

} // namespace
} // namespace vocto
