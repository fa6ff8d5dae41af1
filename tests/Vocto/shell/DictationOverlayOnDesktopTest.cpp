#include "Vocto/shell/DictationOverlayWindow.h"
#include "Vocto/shell/PasteManager.h"

#include "TestDesktop.h"
#include "VoctoDesktop/x11/ForeignPrograms.h"
#include "VoctoDesktop/x11/X11Clipboard.h"
#include "VoctoDesktop/x11/X11Compositing.h"
#include "VoctoDesktop/x11/X11Keyboard.h"
#include "support/Testing.h"

#include <QWindow>

namespace vocto {
namespace {

TEST(DictationOverlayOnDesktop, theProgramInFrontKeepsTheFocusAndGetsTheText)
{
    const Terminal terminal;
    SystemClock clock;
    x11::Connection connection;
    const X11Compositing compositing(connection);
    EXPECT_TRUE(compositing.isActive()) << "the headless desktop runs a compositor";
    int readings = 0;
    LevelSampler sampler(clock, [&] {
        ++readings;
        return 0.8F;
    });
    DictationOverlayWindow overlay(clock, sampler, compositing);

    sampler.setPhase(DictationPhase::recording);
    overlay.setPhase(DictationPhase::recording);
    ASSERT_TRUE(eventually([&] { return overlay.windowHandle() && overlay.windowHandle()->isExposed(); }));
    ASSERT_TRUE(eventually([&] { return readings >= 10; }));
    EXPECT_EQ(focusedWindow(), terminal.window());

    TestSettings data;
    X11Clipboard clipboard;
    X11Keyboard keyboard(connection, clock);
    PasteManager paste(data.settings, clipboard, keyboard);
    await(paste.paste("Готово"));
    EXPECT_TRUE(terminal.receives("Готово"));
    EXPECT_EQ(focusedWindow(), terminal.window());

    overlay.setPhase(DictationPhase::idle);
    EXPECT_TRUE(eventually([&] { return !overlay.isVisible(); }));
}

} // namespace
} // namespace vocto
