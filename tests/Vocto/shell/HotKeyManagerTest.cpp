#include "Vocto/shell/HotKeyManager.h"

#include "TestDesktop.h"
#include "support/Testing.h"

#include <linux/input-event-codes.h>

#include <tuple>
#include <vector>

namespace vocto {
namespace {

constexpr int space = 49;
constexpr int rightAlt = 61;

/// An engine that only keeps its phase and counts the calls.
struct TestEngine {
    DictationPhase phase = DictationPhase::idle;
    int starts = 0;
    int stops = 0;

    DictationControl control()
    {
        return {[this] { return phase; }, [this] { ++starts, phase = DictationPhase::recording; },
            [this] { ++stops, phase = DictationPhase::processing; }};
    }
};

class HotKeyManagerTest : public testing::Test {
protected:
    TestSettings data;
    SettingsManager& settings = data.settings;
    TestHotkeyListener listener;
    TestEngine engine;
    HotKeyManager manager{engine.control(), settings, listener};
};

TEST_F(HotKeyManagerTest, listensForAltSpaceWithoutSettings)
{
    manager.start();
    manager.start();

    EXPECT_EQ(listener.listenings, 1);
    EXPECT_EQ(listener.combination, (KeyCombination{KEY_SPACE, Modifier::alt}));
    EXPECT_FALSE(manager.needsAccessibility());

    manager.stop();
    EXPECT_FALSE(listener.isListening());
    manager.start();
    EXPECT_EQ(listener.listenings, 2);
}

TEST_F(HotKeyManagerTest, holdModeRecordsWhileHeldAndIgnoresRepeats)
{
    manager.start();
    listener.press();
    listener.press();
    listener.press();
    EXPECT_EQ(engine.starts, 1);
    EXPECT_TRUE(manager.isHotkeyHeld());

    listener.release();
    EXPECT_EQ(engine.stops, 1);
    EXPECT_FALSE(manager.isHotkeyHeld());

    // A press while the text is being made starts nothing.
    listener.press();
    listener.release();
    EXPECT_EQ(engine.starts, 1);
    EXPECT_EQ(engine.stops, 1);
}

TEST_F(HotKeyManagerTest, toggleModeStartsAndStopsOnPresses)
{
    settings.setHotkeyMode(HotkeyMode::toggle);
    manager.start();

    listener.press();
    listener.release();
    EXPECT_EQ(engine.starts, 1);
    EXPECT_EQ(engine.stops, 0);

    listener.press();
    listener.release();
    EXPECT_EQ(engine.stops, 1);

    listener.press(); // processing
    EXPECT_EQ(engine.starts, 1);
    EXPECT_EQ(engine.stops, 1);
}

TEST_F(HotKeyManagerTest, modifierKeyAloneIsWatchedNotTaken)
{
    settings.setHotkeyKeyCode(rightAlt);
    settings.setHotkeyModifiers(0);
    manager.start();

    EXPECT_EQ(listener.modifierKey, KEY_RIGHTALT);
    EXPECT_FALSE(listener.combination);
    listener.press();
    listener.release();
    EXPECT_EQ(engine.starts, 1);
    EXPECT_EQ(engine.stops, 1);
}

TEST_F(HotKeyManagerTest, aNewShortcutIsTakenOnlyOnceTheHeldKeyIsUp)
{
    manager.start();
    listener.press();
    settings.setHotkeyModifiers(VirtualKeys::controlFlag | VirtualKeys::shiftFlag);
    EXPECT_EQ(listener.combination, (KeyCombination{KEY_SPACE, Modifier::alt}));

    listener.release();
    EXPECT_EQ(listener.combination, (KeyCombination{KEY_SPACE, Modifier::control | Modifier::shift}));

    settings.setHotkeyKeyCode(0);
    EXPECT_EQ(listener.combination, (KeyCombination{KEY_A, Modifier::control | Modifier::shift}));
}

TEST_F(HotKeyManagerTest, stoppingWhileTheKeyIsHeldLetsGoOnlyAtItsRelease)
{
    manager.start();
    listener.press();
    manager.stop();
    EXPECT_TRUE(listener.isListening());

    listener.release();
    EXPECT_FALSE(listener.isListening());
    EXPECT_EQ(engine.stops, 1);
    listener.press();
    EXPECT_EQ(engine.starts, 1);
}

TEST_F(HotKeyManagerTest, saysWhyTheHotkeyCannotBeListenedFor)
{
    struct Case {
        HotkeyListener::Outcome outcome;
        const char* reason;
    };
    for (const auto& [outcome, reason] :
        {Case{HotkeyListener::Outcome::ownedByAnotherProgram, "Another program already uses Alt+Space"},
            Case{HotkeyListener::Outcome::waylandSession, "Wayland session"},
            Case{HotkeyListener::Outcome::noDisplay, "no X display"}}) {
        listener.outcome = outcome;
        manager.stop();
        manager.start();
        EXPECT_TRUE(manager.needsAccessibility());
        EXPECT_THAT(manager.unavailableReason(), HasText(reason));
        EXPECT_EQ(manager.isShortcutTaken(), outcome == HotkeyListener::Outcome::ownedByAnotherProgram);
        EXPECT_FALSE(manager.isListening());
    }

    // Starting again once the other program let go of it.
    listener.outcome = HotkeyListener::Outcome::listening;
    manager.start();
    EXPECT_FALSE(manager.needsAccessibility());
    EXPECT_EQ(manager.unavailableReason(), "");
    EXPECT_FALSE(manager.isShortcutTaken());
}

TEST_F(HotKeyManagerTest, saysWhatTheDesktopAsksAboutTheShortcutWhileItsDialogIsOpen)
{
    manager.start();
    listener.setAsking(true);
    EXPECT_TRUE(manager.needsAccessibility());
    EXPECT_TRUE(manager.isDesktopAsking());
    EXPECT_THAT(manager.unavailableReason(), HasText("Choose Add in its dialog"));

    listener.setAsking(false);
    EXPECT_FALSE(manager.needsAccessibility());
    EXPECT_FALSE(manager.isDesktopAsking());
    EXPECT_EQ(manager.unavailableReason(), "");
}

TEST_F(HotKeyManagerTest, aProblemWithPressingKeysShowsOnlyWhileTheHotkeyWorks)
{
    manager.start();
    manager.setInsertionProblem("The text stays on the clipboard.");
    EXPECT_TRUE(manager.needsAccessibility());
    EXPECT_TRUE(manager.isInsertionProblem());
    EXPECT_EQ(manager.unavailableReason(), "The text stays on the clipboard.");

    // The hotkey's own trouble goes first.
    listener.setAsking(true);
    EXPECT_FALSE(manager.isInsertionProblem());
    EXPECT_THAT(manager.unavailableReason(), HasText("Choose Add in its dialog"));
    listener.setAsking(false);
    manager.setInsertionProblem({});
    EXPECT_FALSE(manager.needsAccessibility());
    EXPECT_FALSE(manager.isInsertionProblem());
}

TEST_F(HotKeyManagerTest, aKeyThatNoKeyboardHasIsReported)
{
    settings.setHotkeyKeyCode(119 + 1000);
    manager.start();

    EXPECT_TRUE(manager.needsAccessibility());
    EXPECT_THAT(manager.unavailableReason(), HasText("Key 1119 is no key of this keyboard"));
}

// Shortcuts are written as the desktop writes them, with the keys' own labels.
TEST(HotKeyNamesTest, aShortcutNamesTheKeysAsLabelled)
{
    const std::vector<std::tuple<int, quint64, QString>> cases{
        {space, 0x80000, "Alt+Space"},
        {space, 0x1E0000, "Ctrl+Alt+Shift+Super+Space"},
        {2, 0x40000 | 0x20000, "Ctrl+Shift+D"},
        {rightAlt, 0x80000, "Right Alt"},
        {55, 0, "Left Super"},
        {123, 0x40000, "Ctrl+Left Arrow"},
        {122, 0, "F1"},
        {119, 0, "Key 119"},
    };
    for (const auto& [key, mask, words] : cases)
        EXPECT_EQ(HotKeyManager::shortcutText(key, mask), words) << key << " " << mask;
}

} // namespace
} // namespace vocto
