#include "ProgramRig.h"

#include "VoctoDesktop/Keys.h"
#include "support/WordErrorRate.h"

namespace vocto::e2e {
namespace {

/// The stored code of the D key.
constexpr int dKey = 2;

/// The shortcut recorder of the settings, operated as the user would, and the hotkey it makes.
class ShortcutOnDesktop : public ProgramRig {};

TEST_F(ShortcutOnDesktop, ARecordedShortcutDictatesAtOnceAndTheOldOneRests)
{
    startVocto();
    signIn();
    openPage(sidebarPages.at(8));
    // The shortcut's button, in the General tab's Hotkey section; the recording takes the next keys pressed.
    clickFromTopRight(90, 321);
    tap("ctrl+alt+d");
    // The key and its modifiers are stored one after the other: a look between the two sees the old shortcut's Alt.
    ASSERT_TRUE(eventually([&] {
        return settings->hotkeyKeyCode() == dKey
            && settings->hotkeyModifiers() == (VirtualKeys::controlFlag | VirtualKeys::altFlag);
    })) << "recorded key "
        << settings->hotkeyKeyCode() << " with modifiers " << settings->hotkeyModifiers();

    const Terminal terminal;
    ASSERT_TRUE(eventually([&] { return terminal.isReady(); }));
    // The whole clip spoken with the old shortcut held: a listening Vocto would have taken the microphone by its end.
    keyDown("alt+space");
    EXPECT_TRUE(speak(spokenClip));
    EXPECT_FALSE(microphoneInUse()) << "the old shortcut still dictates";
    keyUp("alt+space");
    // What the terminal makes of the old shortcut's keys is left out.
    const auto before = terminal.text().size();

    EXPECT_TRUE(dictate("ctrl+alt+d", HotkeyMode::hold, terminal)) << "the focus left the terminal";
    EXPECT_TRUE(eventually([&] { return wordErrorRate(spokenText, terminal.text().mid(before)) <= 0.25; }))
        << terminal.text().toStdString();
    // The text is pasted first and the history record written after it.
    EXPECT_TRUE(eventually([&] { return storedHistory().size() == 1; }));
}

} // namespace
} // namespace vocto::e2e
