#include "Vocto/shell/HotKeyManager.h"

#include "TestDesktop.h"
#include "VoctoDesktop/x11/ForeignPrograms.h"
#include "VoctoDesktop/x11/X11HotkeyListener.h"
#include "support/Testing.h"

#include <linux/input-event-codes.h>

namespace vocto {
namespace {

TEST(HotKeyManagerOnDesktop, reportsAShortcutThatAnotherProgramOwnsAndTakesTheNextOneChosen)
{
    x11::Connection otherConnection;
    X11HotkeyListener otherProgram(&otherConnection);
    ASSERT_EQ(otherProgram.listen({KEY_SPACE, Modifier::alt}), HotkeyListener::Outcome::listening);

    TestSettings data;
    x11::Connection connection;
    X11HotkeyListener listener(&connection);
    int starts = 0;
    auto phase = DictationPhase::idle;
    HotKeyManager manager({[&] { return phase; }, [&] { ++starts, phase = DictationPhase::recording; },
                              [&] { phase = DictationPhase::idle; }},
        data.settings, listener);

    manager.start();
    EXPECT_TRUE(manager.needsAccessibility());
    EXPECT_THAT(manager.unavailableReason(), HasText("Another program already uses Alt+Space"));

    data.settings.setHotkeyKeyCode(9); // V
    data.settings.setHotkeyModifiers(VirtualKeys::controlFlag | VirtualKeys::altFlag);
    manager.start();
    ASSERT_FALSE(manager.needsAccessibility()) << manager.unavailableReason().toStdString();

    runTool("xdotool", {"keydown", "ctrl+alt+v"});
    EXPECT_TRUE(eventually([&] { return phase == DictationPhase::recording; }));
    runTool("xdotool", {"keyup", "ctrl+alt+v"});
    EXPECT_TRUE(eventually([&] { return phase == DictationPhase::idle; }));
    EXPECT_EQ(starts, 1);

    // While listening, a new shortcut replaces the old one at once.
    data.settings.setHotkeyKeyCode(122); // F1
    data.settings.setHotkeyModifiers(0);
    runTool("xdotool", {"key", "ctrl+alt+v"});
    runTool("xdotool", {"keydown", "F1"});
    EXPECT_TRUE(eventually([&] { return phase == DictationPhase::recording; }));
    EXPECT_EQ(starts, 2);
    runTool("xdotool", {"keyup", "F1"});
}

} // namespace
} // namespace vocto
