#include "VoctoLocal/cleanup/LLMHost.h"
#include "support/Models.h"
#include "support/Testing.h"

namespace vocto {
namespace {

class LLMHostTest : public testing::Test {
protected:
    void SetUp() override { path = requireModel(languageModel); }

    GenerationRequest request(const QString& fingerprint = "a") const
    {
        return {path, "smollm2", "Answer briefly.", fingerprint, 4096, "What is the capital of France?"};
    }
    int loads() const { return static_cast<int>(log.text().count("Loaded language model smollm2")); }

    QString path;
    LogCapture log;
    LLMHost host;
};

TEST_F(LLMHostTest, KeepsTheModelWhileIdAndFingerprintStayTheSame)
{
    if (path.isEmpty())
        return;
    await(host.generate(request()));
    await(host.generate(request()));
    EXPECT_EQ(loads(), 1);
    await(host.generate(request("b")));
    EXPECT_EQ(loads(), 2);
    await(host.unload());
    await(host.generate(request("b")));
    EXPECT_EQ(loads(), 3);
}

TEST_F(LLMHostTest, AModelThatDoesNotLoadGivesNoReplyAndIsTriedAgain)
{
    if (path.isEmpty())
        return;
    auto missing = request();
    missing.modelPath = "/nonexistent/model.gguf";
    EXPECT_EQ(await(host.generate(missing)), std::nullopt);
    EXPECT_EQ(await(host.generate(missing)), std::nullopt);
    EXPECT_EQ(log.text().count("Failed to init LLM from"), 2);
    await(host.generate(request()));
    EXPECT_EQ(loads(), 1);
}

TEST_F(LLMHostTest, AReplyCutOffByTheContextIsNoReplyAndAPromptBeyondItAnEmptyOne)
{
    if (path.isEmpty())
        return;
    auto small = request();
    small.maxContextTokens = 40;
    small.userText = "Write a long story about a dragon.";
    EXPECT_EQ(await(host.generate(small)), std::nullopt);
    EXPECT_THAT(log.text(), HasText("cut off at the end of the context"));
    small.userText = QString("word ").repeated(60);
    EXPECT_EQ(await(host.generate(small)), QString());
}

} // namespace
} // namespace vocto
