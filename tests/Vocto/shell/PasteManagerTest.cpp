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

        await(manager.paste("Привіт 👋"));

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
    EXPECT_EQ(keyboard.typed, QStringList({"start one", "end one", "start two", "end two"}));
    EXPECT_TRUE(first.isReady());
}

} // namespace
} // namespace vocto
