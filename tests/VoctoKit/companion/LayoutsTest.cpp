#include "VoctoKit/companion/Layouts.h"
#include "VoctoKit/companion/SessionAttributes.h"
#include "support/Testing.h"

namespace vocto {
namespace {

TEST(Layouts, AreNamedByTheirExactRawValues)
{
    EXPECT_EQ(fromRawValue<LayoutID>("English"), std::nullopt);
    EXPECT_EQ(fromRawValue<LayoutID>("ukrainian"), LayoutID::ukrainian);
    EXPECT_EQ(allCases<LayoutID>(), (std::vector{LayoutID::numeric, LayoutID::english, LayoutID::ukrainian}));
    EXPECT_EQ(json::encode(std::vector{LayoutID::english}), R"(["english"])");
    EXPECT_THROW(json::decode<std::vector<LayoutID>>(R"(["klingon"])"), json::DecodingError);
}

TEST(Layouts, HaveTheirRowsOfLetters)
{
    const auto& ukrainian = LetterLayout::ukrainian;
    ASSERT_EQ(ukrainian.rows.size(), 3);
    EXPECT_EQ(ukrainian.rows[0].size(), 12);
    EXPECT_EQ(ukrainian.rows[1].size(), 11);
    EXPECT_EQ(ukrainian.rows[2].size(), 9);
    EXPECT_EQ(ukrainian.rows[0].last(), QString::fromUtf8("ї"));
    EXPECT_EQ(ukrainian.rows[1].last(), QString::fromUtf8("є"));
    EXPECT_EQ(ukrainian.badge, "UA");
    EXPECT_EQ(LetterLayout::english.rows[2].join(""), "zxcvbnm");
    EXPECT_EQ(LetterLayout::english.localizedName, "English");
}

TEST(ShiftKey, TogglesAndEndsAfterOneLetter)
{
    auto state = ShiftState::capsLock;
    toggle(state);
    EXPECT_EQ(state, ShiftState::off);
    toggle(state);
    EXPECT_EQ(state, ShiftState::shift);
    EXPECT_EQ(apply(state, QString::fromUtf8("ї")), QString::fromUtf8("Ї"));
    consumeAfterLetter(state);
    EXPECT_EQ(state, ShiftState::off);
    EXPECT_EQ(apply(state, QString::fromUtf8("ї")), QString::fromUtf8("ї"));
    state = ShiftState::capsLock;
    consumeAfterLetter(state);
    EXPECT_EQ(state, ShiftState::capsLock);
    EXPECT_EQ(apply(state, QString::fromUtf8("ß")), "SS");
}

TEST(ShiftKey, CapitalizesAtTheStartOfASentence)
{
    const std::vector<std::pair<std::optional<QString>, bool>> cases{
        {std::nullopt, true},
        {"", true},
        {"Done. ", true},
        {"Really?\t", true},
        {"word", false},
        {"word\n", true},
        {"word\n ", true},
        {"word\r\n", false},
        {QString::fromUtf8("word.\u00a0"), true},
    };
    for (const auto& [preceding, expected] : cases) {
        EXPECT_EQ(shouldAutoCapitalize(preceding, AutoCapitalization::enabled), expected)
            << preceding.value_or("none").toStdString();
        EXPECT_FALSE(shouldAutoCapitalize(preceding, AutoCapitalization::disabled));
    }
}

TEST(SessionAttributes, NeedEveryKeyAndComeBackUnchanged)
{
    using State = VoctoSessionAttributes::ContentState;
    const QByteArray complete = R"({"isRecording": true, "wordCount": 12, "elapsedSeconds": 7, "status": "Listening"})";
    const auto state = json::decode<State>(complete);
    EXPECT_EQ(state, (State{true, 12, 7, "Listening"}));
    EXPECT_EQ(json::encode(state), R"({"elapsedSeconds":7,"isRecording":true,"status":"Listening","wordCount":12})");
    EXPECT_THAT(failureOf([] { json::decode<State>(R"({"isRecording": true, "wordCount": 1, "elapsedSeconds": 7})"); }),
        HasText(R"("status" is missing)"));
    EXPECT_NE(state, (State{true, 12, 8, "Listening"}));
    EXPECT_NE(qHash(state), qHash(State{true, 12, 8, "Listening"}));
    EXPECT_EQ(json::decode<VoctoSessionAttributes>(R"({"sessionId": "s1"})"), VoctoSessionAttributes{"s1"});
}

} // namespace
} // namespace vocto
