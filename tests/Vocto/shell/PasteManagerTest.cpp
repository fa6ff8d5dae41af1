#include "Vocto/shell/PasteManager.h"

#include "TestDesktop.h"
#include "support/Testing.h"

#include <linux/input-event-codes.h>

namespace vocto {
namespace {

class PasteManagerTest : public testing::Test {
protected:
    TestSettings data;
    SettingsManager& settings = data.settings;
    TestClipboard clipboard;
    TestKeyboard keyboard;
    PasteManager manager{settings, clipboard, keyboard};
};

TEST_F(PasteManagerTest, eachMethodWaitsForTheHotkeyAndLiftsModifiersFirst)
{
    const auto shiftInsert = QString("press %1+%2").arg(Modifiers(Modifier::shift).toInt()).arg(KEY_INSERT);
    struct Case {
        PasteMethod method;
        QString lastStep;
        bool usesClipboard;
    };
    for (const auto& [method, lastStep, usesClipboard] :
        {Case{PasteMethod::automatic, shiftInsert, true}, Case{PasteMethod::clipboard, shiftInsert, true},
            Case{PasteMethod::keystroke, "type keys Привіт 👋", false},
            Case{PasteMethod::charInput, "type characters Привіт 👋", false}}) {
        keyboard.log.clear();
        clipboard.text.reset();
        settings.setPasteMethod(method);
        PasteManager fresh{settings, clipboard, keyboard};

        await(fresh.paste("Привіт 👋"));

        EXPECT_EQ(keyboard.log, QStringList({QString("await release %1").arg(KEY_SPACE), "lift modifiers", lastStep}));
        EXPECT_EQ(clipboard.text, usesClipboard ? std::optional<QString>("Привіт 👋") : std::nullopt);
    }
}

TEST_F(PasteManagerTest, anEmptyTextInsertsNothingAndLeavesTheClipboardAlone)
{
    clipboard.text = "what the user copied";
    for (const auto method :
        {PasteMethod::automatic, PasteMethod::clipboard, PasteMethod::keystroke, PasteMethod::charInput}) {
        settings.setPasteMethod(method);
        await(manager.paste(""));
    }
    EXPECT_EQ(keyboard.log, QStringList());
    EXPECT_EQ(clipboard.text, "what the user copied");
}

TEST_F(PasteManagerTest, aDictationIntoTheWindowOfTheOneBeforeStartsWithASpace)
{
    struct Case {
        const char* what;
        QString previous;
        std::optional<std::uint64_t> nextWindow;
        QString next;
        QString typed;
    };
    settings.setPasteMethod(PasteMethod::keystroke);
    for (const auto& [what, previous, nextWindow, next, typed] : {
             Case{"same window", "young man.", 1, "Unless", " Unless"},
             Case{"another window", "young man.", 2, "Unless", "Unless"},
             Case{"after a line break", "young man.\n", 1, "Unless", "Unless"},
             Case{"after a space", "young man. ", 1, "Unless", "Unless"},
             Case{"before a line break", "young man.", 1, "\nUnless", "\nUnless"},
             Case{"before a tab", "young man.", 1, "\tUnless", "\tUnless"},
             Case{"after an emoji", "young man 👍", 1, "Привіт", " Привіт"},
         }) {
        SCOPED_TRACE(what);
        PasteManager fresh{settings, clipboard, keyboard};
        keyboard.window = 1;
        await(fresh.paste(previous));
        keyboard.window = nextWindow;
        keyboard.log.clear();

        await(fresh.paste(next));

        EXPECT_EQ(keyboard.log.value(2), "type keys " + typed);
    }
}

TEST_F(PasteManagerTest, theSpaceIsPressedBeforeThePasteAndTheClipboardKeepsTheDictation)
{
    settings.setPasteMethod(PasteMethod::clipboard);
    keyboard.window = std::nullopt;
    await(manager.paste("young man."));
    keyboard.log.clear();

    await(manager.paste("Unless"));

    EXPECT_EQ(keyboard.log.mid(2),
        QStringList({QString("press 0+%1").arg(KEY_SPACE),
            QString("press %1+%2").arg(Modifiers(Modifier::shift).toInt()).arg(KEY_INSERT)}));
    EXPECT_EQ(clipboard.text, "Unless");
}

/// Types only when the test lets it go on, to show that pastes do not overlap.
class SlowKeyboard final : public KeyboardOutput {
public:
    QStringList typed;
    std::vector<Promise<>> pending;

    Task<> awaitRelease(std::vector<int>) override { co_return; }
    void liftModifiers() override {}
    void press(KeyCombination) override {}
    Task<> type(QString text, Typing) override
    {
        typed << "start " + text;
        const Promise<> goOn;
        pending.push_back(goOn);
        co_await goOn.task();
        typed << "end " + text;
    }
};

TEST(PasteOrderTest, oneTextIsTypedAfterTheOther)
{
    TestSettings data;
    data.settings.setPasteMethod(PasteMethod::keystroke);
    TestClipboard clipboard;
    SlowKeyboard keyboard;
    PasteManager manager(data.settings, clipboard, keyboard);

    auto first = manager.paste("one");
    auto second = manager.paste("two");
    ASSERT_TRUE(eventually([&] { return keyboard.pending.size() == 1; }));
    drainEvents();
    EXPECT_EQ(keyboard.typed, QStringList({"start one"}));

    keyboard.pending[0].resolve();
    ASSERT_TRUE(eventually([&] { return keyboard.pending.size() == 2; }));
    keyboard.pending[1].resolve();
    await(std::move(second));
    // The second goes where the first went, after a space.
    EXPECT_EQ(keyboard.typed, QStringList({"start one", "end one", "start  two", "end  two"}));
    EXPECT_TRUE(first.isReady());
}

} // namespace
} // namespace vocto
