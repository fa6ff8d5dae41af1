#include "VoctoKit/dictation/SnippetExpander.h"
#include "VoctoKit/dictation/FoldedText.h"
#include "support/Testing.h"

#include <random>

namespace vocto {
namespace {

/// The plain way: each snippet in turn folds the whole text, searches it from the start and copies it with every
/// occurrence replaced. Slow, but plainly right; the expander must agree with it on every text.
QString expandOneByOne(QString text, const std::vector<Snippet>& snippets)
{
    for (const auto& snippet : snippets) {
        if (snippet.name.isEmpty())
            continue;
        const FoldedText folded(text);
        const auto name = FoldedText::fold(snippet.name);
        QString result;
        qsizetype copied = 0;
        for (auto found = folded.folded().indexOf(name); found >= 0;) {
            const auto end = found + name.size();
            if (!folded.isOriginalPosition(found) || !folded.isOriginalPosition(end)) {
                found = folded.folded().indexOf(name, found + 1);
                continue;
            }
            const auto start = folded.originalPosition(found);
            result += QStringView(text).sliced(copied, start - copied);
            result += snippet.content;
            copied = folded.originalPosition(end);
            found = folded.folded().indexOf(name, end);
        }
        text = result.append(QStringView(text).sliced(copied));
    }
    return text;
}

std::vector<Snippet> snippets(std::initializer_list<std::pair<const char*, const char*>> namesAndContents)
{
    std::vector<Snippet> result;
    for (const auto& [name, content] : namesAndContents)
        result.push_back({.name = QString::fromUtf8(name), .content = QString::fromUtf8(content)});
    return result;
}

TEST(SnippetExpanderTest, FindsNamesWhereExpansionsMeetTheText)
{
    struct Case {
        const char* what;
        std::vector<Snippet> snippets;
        const char* text;
        const char* expanded;
    };
    const std::vector<Case> cases{
        {"a later snippet across an earlier one's edges", snippets({{"x", "ab"}, {"ba", "!"}, {"bc", "?"}}), "bxc",
            "!?"},
        {"across an empty expansion", snippets({{"-", ""}, {"ab", "AB"}}), "a-b a--b", "AB AB"},
        {"occurrences do not overlap", snippets({{"aa", "b"}}), "aaaaa", "bba"},
        {"folding that changes the length", snippets({{"s", "-"}, {"ss", "<>"}}), "ß S ẞ sS", "<> - <> --"},
        {"Ukrainian in any case", snippets({{"підпис", "З повагою, Ївга"}, {"ЇВГА", "Ївга Шевченко"}}),
            "ПІДПИС. Підпис", "З повагою, Ївга Шевченко. З повагою, Ївга Шевченко"},
        {"characters beyond the first plane", snippets({{"😀", ":)"}, {"):", "|"}}), "😀😀", ":|)"},
    };
    for (const auto& [what, list, text, expanded] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(SnippetExpander(list).apply(QString::fromUtf8(text)), QString::fromUtf8(expanded));
        EXPECT_EQ(expandOneByOne(QString::fromUtf8(text), list), QString::fromUtf8(expanded));
    }
}

/// Texts, names and contents made of a few pieces that fold into one another, so that names turn up everywhere:
/// in the text, in contents, across the edges of expansions, overlapping, in other letter case.
TEST(SnippetExpanderTest, AgreesWithExpandingOneByOneOnMadeUpTexts)
{
    const QStringList pieces{"a", "A", "b", "B", " ", ",", "s", "S", "ß", "ẞ", "ﬁ", "fi", "і", "І", "ї", "Ї", "й", "Й",
        "e\u0301", "\u0301", "İ", "i", "😀"};
    std::mt19937 random(20);
    const auto pick = [&](int least, int most) { return std::uniform_int_distribution(least, most)(random); };
    const auto made = [&](int least, int most) {
        QStringList made;
        for (auto count = pick(least, most); count > 0; --count)
            made += pieces[pick(0, int(pieces.size()) - 1)];
        return made;
    };
    // Names go in between pieces, never into a surrogate pair.
    const auto withNames = [&](QStringList text, const std::vector<Snippet>& list, int most) {
        for (auto names = pick(0, most); names > 0; --names)
            text.insert(pick(0, int(text.size())), list[pick(0, int(list.size()) - 1)].name);
        return text.join("");
    };

    for (int round = 0; round < 5000; ++round) {
        std::vector<Snippet> list(pick(1, 6));
        for (auto& snippet : list)
            snippet.name = pick(0, 9) == 0 ? QString() : made(1, 3).join("");
        for (auto& snippet : list)
            snippet.content = withNames(made(0, 4), list, 1);
        const auto text = withNames(made(0, 16), list, 4);

        const auto expected = expandOneByOne(text, list);
        const auto expanded = SnippetExpander(list).apply(text);
        if (expanded != expected) {
            QStringList shown;
            for (const auto& snippet : list)
                shown += QString("\"%1\" → \"%2\"").arg(snippet.name, snippet.content);
            FAIL() << "text \"" << text.toStdString() << "\" with " << shown.join(", ").toStdString() << ": \""
                   << expanded.toStdString() << "\", not \"" << expected.toStdString() << '"';
        }
    }
}

TEST(SnippetExpanderTest, ServesManyTextsOnceBuilt)
{
    const SnippetExpander expander(snippets({{"brb", "be right back"}, {"back", "BACK"}}));
    EXPECT_EQ(expander.apply("brb"), "be right BACK");
    EXPECT_EQ(expander.apply("Brb, come back"), "be right BACK, come BACK");
    EXPECT_EQ(expander.apply("nothing here"), "nothing here");
}

} // namespace
} // namespace vocto
