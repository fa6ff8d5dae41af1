#include "Vocto/shell/DictationOverlayWindow.h"
#include "Vocto/shell/PasteManager.h"

#include "TestDesktop.h"
#include "VoctoDesktop/x11/ForeignPrograms.h"
#include "VoctoDesktop/x11/X11Clipboard.h"
#include "VoctoDesktop/x11/X11Compositing.h"
#include "VoctoDesktop/x11/X11DesktopPresence.h"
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
    X11DesktopPresence presence(connection);
    DictationOverlayWindow overlay(clock, sampler, compositing, presence);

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

TEST(DictationOverlayOnDesktop, followsTheUserToAnotherDesktopEachTimeItShows)
{
    SystemClock clock;
    x11::Connection connection;
    const X11Compositing compositing(connection);
    LevelSampler sampler(clock, [] { return 0.F; });
    X11DesktopPresence presence(connection);
    DictationOverlayWindow overlay(clock, sampler, compositing, presence);
    const auto id = [&] { return QString::number(overlay.windowHandle()->winId()); };
    const auto mapState = [&] { return runTool("xwininfo", {"-id", id()}); };
    const auto onEveryDesktop = [&] {
        return runTool("xprop", {"-id", id(), "_NET_WM_DESKTOP"}).endsWith("= 4294967295");
    };
    for (const auto* desktop : {"1", "2"}) {
        overlay.setPhase(DictationPhase::recording);
        ASSERT_TRUE(eventually([&] { return overlay.windowHandle()->isExposed(); }));
        EXPECT_TRUE(eventually(onEveryDesktop)) << "showing " << desktop;
        runTool("xdotool", {"set_desktop", desktop});
        EXPECT_TRUE(eventually([&] { return runTool("xdotool", {"get_desktop"}).trimmed() == desktop; }));
        EXPECT_THAT(mapState(), HasText("IsViewable")) << "on desktop " << desktop;
        overlay.setPhase(DictationPhase::idle);
        ASSERT_TRUE(eventually([&] { return !overlay.isVisible(); }));
    }
}

} // namespace
} // namespace vocto
