#include "VoctoLocal/speech/SpeechText.h"
#include "support/Testing.h"

namespace vocto {
namespace {

struct TextCase {
    QStringList pieces;
    QString text;
};

TEST(SpeechText, KeepsOnlyTheWordsJoinedBySingleSpaces)
{
    const std::vector<TextCase> cases{
        {{" Hello there.", " How are you?"}, "Hello there. How are you?"},
        {{" [BLANK_AUDIO]"}, ""},
        {{" (water running)"}, ""},
        {{" [музика]"}, ""},
        {{" ♪ ♪"}, ""},
        {{" *sighs*"}, ""},
        {{"（音楽）"}, ""},
        {{" Привіт,", " [сміх] як справи?"}, "Привіт, як справи?"},
        {{" one  two", "   three "}, "one two three"},
        {{"first", "second"}, "first second"},
        {{}, ""},
    };
    for (const auto& [pieces, text] : cases)
        EXPECT_EQ(speechText(pieces), text) << pieces.join('|').toStdString();
}

} // namespace
} // namespace vocto
