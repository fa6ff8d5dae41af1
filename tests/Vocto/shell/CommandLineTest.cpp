#include "Vocto/shell/CommandLine.h"
#include "Vocto/shell/SingleInstance.h"
#include "support/Testing.h"

namespace vocto {
namespace {

TEST(CommandLine, AnswersHelpAndVersionAndRefusesWhatItDoesNotKnow)
{
    struct Case {
        QStringList arguments;
        std::optional<int> exitCode;
        QString contains;
    };
    for (const auto& [arguments, exitCode, contains] : std::vector<Case>{
             {{"vocto"}, std::nullopt, ""},
             {{"vocto", "-platform", "offscreen"}, std::nullopt, ""},
             {{"vocto", "--help"}, 0, "Usage: vocto"},
             {{"vocto", "-h"}, 0, "Usage: vocto"},
             {{"vocto", "--version"}, 0, "Vocto 0.1.0"},
             {{"vocto", "--frobnicate"}, 2, "unknown argument '--frobnicate'"},
             {{"vocto", "stray"}, 2, "unknown argument 'stray'"},
         }) {
        const auto answer = answerCommandLine(arguments);
        ASSERT_EQ(answer.has_value(), exitCode.has_value()) << arguments.join(' ').toStdString();
        if (answer) {
            EXPECT_EQ(answer->exitCode, *exitCode);
            EXPECT_THAT(answer->text, HasText(contains));
        }
    }
}

TEST(SingleInstance, ALaterStartRaisesTheFirstAndTheNameIsFreeOnceItEnds)
{
    auto first = std::make_unique<SingleInstance>("vocto-test");
    ASSERT_TRUE(first->isFirst());
    int raised = 0;
    QObject::connect(first.get(), &SingleInstance::raiseRequested, [&] { ++raised; });
    {
        const SingleInstance second("vocto-test");
        EXPECT_FALSE(second.isFirst());
        // The first answers from the event loop, so the later one must not wait for it here.
        std::thread([] { EXPECT_TRUE(SingleInstance("vocto-test").raiseFirst()); }).join();
        EXPECT_TRUE(eventually([&] { return raised == 1; }));
    }
    EXPECT_TRUE(SingleInstance("another-program").isFirst());
    first.reset();
    EXPECT_TRUE(SingleInstance("vocto-test").isFirst());
}

} // namespace
} // namespace vocto
