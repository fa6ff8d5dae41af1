#include "VoctoDesktop/x11/X11HotkeyListener.h"

#include "ForeignPrograms.h"
#include "support/Testing.h"

#include <linux/input-event-codes.h>

namespace vocto {
namespace {

const KeyCombination altSpace{KEY_SPACE, Modifier::alt};

class X11HotkeyListenerOnDesktop : public testing::Test {
protected:
    X11HotkeyListenerOnDesktop()
    {
        QObject::connect(&listener, &HotkeyListener::pressed, [this] { events << "pressed"; });
        QObject::connect(&listener, &HotkeyListener::released, [this] { events << "released"; });
    }

    static void xdotool(const QStringList& arguments) { runTool("xdotool", arguments); }

    bool sees(const QStringList& expected)
    {
        return eventually([&] { return events == expected; });
    }

    x11::Connection connection;
    X11HotkeyListener listener{&connection};
    QStringList events;
};

TEST_F(X11HotkeyListenerOnDesktop, takesTheCombinationAwayFromTheProgramInFront)
{
    const Terminal terminal;
    ASSERT_EQ(listener.listen(altSpace), HotkeyListener::Outcome::listening);

    xdotool({"type", "a"});
    xdotool({"key", "alt+space"});
    xdotool({"type", "b"});
    xdotool({"key", "space"});

    EXPECT_TRUE(sees({"pressed", "released"})) << events.join(' ').toStdString();
    EXPECT_TRUE(terminal.receives("ab ")) << terminal.received().toStdString();
}

TEST_F(X11HotkeyListenerOnDesktop, matchesWithCapsLockAndNumLockOnAndReleasesWhateverIsHeldThen)
{
    ASSERT_EQ(listener.listen(altSpace), HotkeyListener::Outcome::listening);
    xdotool({"key", "Caps_Lock", "Num_Lock"});

    // Alt goes up first: the release still counts.
    xdotool({"keydown", "alt", "keydown", "space", "keyup", "alt", "keyup", "space"});
    EXPECT_TRUE(sees({"pressed", "released"})) << events.join(' ').toStdString();

    // Shift too is no Alt+Space.
    xdotool({"key", "alt+shift+space"});
    drainEvents();
    connection.sync();
    EXPECT_FALSE(eventually([&] { return events.size() > 2; }, std::chrono::seconds(1)));
}

TEST_F(X11HotkeyListenerOnDesktop, aHeldKeyRepeatsPressesWithoutReleases)
{
    ASSERT_EQ(listener.listen(altSpace), HotkeyListener::Outcome::listening);
    xdotool({"keydown", "alt+space"});
    ASSERT_TRUE(eventually([&] { return events.size() >= 3; }));
    EXPECT_FALSE(events.contains("released")) << events.join(' ').toStdString();
    xdotool({"keyup", "alt+space"});
    EXPECT_TRUE(eventually([&] { return events.endsWith("released"); }));
}

TEST_F(X11HotkeyListenerOnDesktop, aCombinationThatAnotherProgramTookIsReported)
{
    x11::Connection otherConnection;
    X11HotkeyListener otherProgram(&otherConnection);
    ASSERT_EQ(otherProgram.listen(altSpace), HotkeyListener::Outcome::listening);

    EXPECT_EQ(listener.listen(altSpace), HotkeyListener::Outcome::ownedByAnotherProgram);

    otherProgram.stop();
    EXPECT_EQ(listener.listen(altSpace), HotkeyListener::Outcome::listening);
    xdotool({"key", "alt+space"});
    EXPECT_TRUE(sees({"pressed", "released"}));
}

TEST_F(X11HotkeyListenerOnDesktop, aModifierKeyAloneIsWatchedWhileTheProgramInFrontStillGetsIt)
{
    const Terminal terminal;
    ASSERT_EQ(listener.watchModifierKey(KEY_RIGHTCTRL), HotkeyListener::Outcome::listening);

    xdotool({"key", "Control_L"});
    xdotool({"key", "Control_R"});
    EXPECT_TRUE(sees({"pressed", "released"})) << events.join(' ').toStdString();

    // The terminal still sees the key as Ctrl.
    xdotool({"keydown", "Control_R", "type", "x"});
    xdotool({"keyup", "Control_R"});
    EXPECT_TRUE(terminal.receives(QString(QChar(0x18)))) << "Ctrl+X arrives as ^X";

    listener.stop();
    xdotool({"key", "Control_R"});
    EXPECT_FALSE(eventually([&] { return events.size() > 4; }, std::chrono::seconds(1)));
}

/// Where Right Alt is AltGr, it types @ { } € with other keys: only held alone does it start a dictation.
TEST_F(X11HotkeyListenerOnDesktop, anAltGrCountsOnlyWhenHeldAlone)
{
    runTool("setxkbmap", {"de"});
    const Terminal terminal;
    ASSERT_EQ(listener.watchModifierKey(KEY_RIGHTALT), HotkeyListener::Outcome::listening);

    xdotool({"keydown", "108", "key", "q", "key", "e", "keyup", "108"});
    EXPECT_TRUE(terminal.receives("@€")) << terminal.received().toStdString();
    EXPECT_FALSE(eventually([&] { return !events.isEmpty(); }, std::chrono::seconds(1)))
        << events.join(' ').toStdString();

    // Right Alt is key code 108; another key gives AltGr too. Held alone, it is the hotkey, a moment after it goes
    // down; tapped, it is a press and a release.
    xdotool({"keydown", "108"});
    EXPECT_TRUE(sees({"pressed"}));
    xdotool({"keyup", "108", "key", "108"});
    EXPECT_TRUE(sees({"pressed", "released", "pressed", "released"})) << events.join(' ').toStdString();
    runTool("setxkbmap", {"us"});
}

TEST_F(X11HotkeyListenerOnDesktop, aWaylandSessionHasNoGlobalShortcutsForUs)
{
    qputenv("XDG_SESSION_TYPE", "wayland");
    const auto outcome = listener.listen(altSpace);
    qputenv("XDG_SESSION_TYPE", "x11");
    EXPECT_EQ(outcome, HotkeyListener::Outcome::waylandSession);

    X11HotkeyListener withoutDisplay(nullptr);
    EXPECT_EQ(withoutDisplay.watchModifierKey(KEY_RIGHTALT), HotkeyListener::Outcome::noDisplay);
}

} // namespace
} // namespace vocto
