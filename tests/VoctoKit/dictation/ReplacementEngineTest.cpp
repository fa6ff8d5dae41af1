#include "VoctoKit/dictation/ReplacementEngine.h"
#include "support/Testing.h"

namespace vocto {
namespace {

struct Case {
    const char* name;
    std::vector<ReplacementRule> rules;
    QString input;
    QString expected;
};

class ReplacementEngineCases : public testing::TestWithParam<Case> {};

TEST_P(ReplacementEngineCases, ReplacesWholeWordsAsTheRulesSay)
{
    EXPECT_EQ(ReplacementEngine::apply(GetParam().input, GetParam().rules), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(ReplacementEngine, ReplacementEngineCases,
    testing::Values(Case{"NoRules", {}, "keep me", "keep me"},
        Case{"NothingMatches", {{"cat", "dog"}}, "a bird", "a bird"},
        Case{"OnlySeparators", {{" | |\t", "x"}}, "a | b", "a | b"},
        Case{"SpacesAroundSeparators", {{" jason | jayson ", "Jason"}}, "jayson and JASON", "Jason and Jason"},
        Case{"CaseIgnoredReplacementKept", {{"vocto", "Vocto"}}, "VOCTO vocto vOcTo", "Vocto Vocto Vocto"},
        Case{"CyrillicCase", {{"київ", "Київ"}}, "КИЇВ і київ", "Київ і Київ"},
        Case{"NotInsideLongerWords", {{"cat", "dog"}}, "cats concat cat_1 cat2 cat", "cats concat cat_1 cat2 dog"},
        Case{"ApostropheAndHyphenPart", {{"rock", "ROCK"}}, "rock-solid rock's", "ROCK-solid ROCK's"},
        Case{"NonWordEdgeNeedsAWordNeighbour", {{"c++", "C++"}}, "c++ c++x", "c++ C++x"},
        Case{"SeveralWordsExactSpacing", {{"new york", "NYC"}}, "new york, new  york, new\tyork",
            "NYC, new  york, new\tyork"},
        Case{"LongerRuleWins", {{"york", "Y"}, {"new york", "NYC"}}, "new york", "NYC"},
        Case{"EarlierRuleWinsATie", {{"ab cd", "first"}, {"cd ef", "second"}}, "ab cd ef", "first ef"},
        Case{"RankedByLongestVariantDropsLoser", {{"x y z", "mid"}, {"x|xxxxxxxxxxxx", "L"}}, "x y z", "L y z"},
        Case{"TouchingMatchesBoth", {{"a", "1"}, {"b", "2"}}, "a b", "1 2"},
        Case{"NoCascade", {{"one", "two"}, {"two", "three"}}, "one", "two"},
        Case{"ShorterVariantWhenLongerFailsTheEdge", {{"ab|abc", "X"}}, "abcd ab", "abcd X"},
        Case{"ShorterVariantAtSamePosition", {{"new york|new", "X"}}, "new yorker", "X yorker"},
        Case{"EmptyReplacementRemoves", {{"um", ""}}, "so um well", "so  well"},
        Case{"EveryOccurrence", {{"teh", "the"}}, "teh teh teh", "the the the"},
        Case{"LiteralCharacters", {{"a.b|(x)", "ok"}}, "a.b axb (x)", "ok axb (x)"},
        Case{"CombiningMarkIsNoEdge", {{"e", "E"}}, "e\u0301 e", "e\u0301 E"}, Case{"EmptyText", {{"a", "b"}}, "", ""}),
    [](const auto& info) { return info.param.name; });

TEST(ReplacementEngine, KeepsUnmatchedTextAroundMatchesIntact)
{
    const QString text = "Дзвони мені у вайбер, or on telegram 🙂 please";
    const std::vector<ReplacementRule> rules{{"вайбер", "Viber"}, {"telegram|телеграм", "Telegram"}};
    EXPECT_EQ(ReplacementEngine::apply(text, rules), "Дзвони мені у Viber, or on Telegram 🙂 please");
}

} // namespace
} // namespace vocto
