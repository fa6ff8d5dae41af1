#include "VoctoLocal/cleanup/ChatTemplate.h"
#include "support/Testing.h"

namespace vocto {
namespace {

using enum PromptPiece::Kind;

TEST(ChatTemplateTest, ChatMLCarriesTheInstructionInASystemTurn)
{
    const auto chat = ChatTemplate::forModel("qwen2.5-3b-instruct-q4_k_m", "Fix it.");
    EXPECT_EQ(chat.requestText("Fix it.", "hello"), "hello");
    EXPECT_EQ(chat.prompt("hello"),
        (Prompt{{marker, "<|im_start|>system\n"}, {text, "Fix it."}, {marker, "<|im_end|>\n"},
            {marker, "<|im_start|>user\n"}, {text, "hello"}, {marker, "<|im_end|>\n"},
            {marker, "<|im_start|>assistant\n"}}));
    EXPECT_EQ(chat.stopSequence(), "<|im_end|>");
}

TEST(ChatTemplateTest, GemmaHasNoSystemTurnAndOnlyLowerCaseIdsSpeakIt)
{
    const auto chat = ChatTemplate::forModel("gemma-3-4b-it-q4_k_m", "Fix it.");
    EXPECT_FALSE(chat.hasSystemTurn());
    const auto request = chat.requestText("Fix it.", "hello");
    EXPECT_EQ(request, "Fix it.\n\nhello");
    EXPECT_EQ(chat.prompt(request),
        (Prompt{{marker, "<start_of_turn>user\n"}, {text, request}, {marker, "<end_of_turn>\n"},
            {marker, "<start_of_turn>model\n"}}));
    EXPECT_EQ(chat.stopSequence(), "<end_of_turn>");
    EXPECT_TRUE(ChatTemplate::forModel("Gemma-3", "Fix it.").hasSystemTurn());
}

} // namespace
} // namespace vocto
