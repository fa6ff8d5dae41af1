#include "Vocto/shell/WindowFront.h"
#include "support/Testing.h"

#include <QGuiApplication>

namespace vocto {
namespace {

struct Windows {
    QWindow overlay;
    QWindow main;
    QWindow update;

    Windows()
    {
        overlay.setTitle("Vocto");
        overlay.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        main.setTitle("Vocto");
        main.setObjectName("main");
        update.setTitle("Update Available");
    }
    QWindowList all() { return {&overlay, &update, &main}; }
};

TEST(WindowFrontTest, TheMainWindowIsKnownByItsNameBeforeItsTitle)
{
    Windows windows;
    EXPECT_EQ(front::mainWindow(windows.all()), &windows.main);
    windows.main.setObjectName({});
    EXPECT_EQ(front::mainWindow(windows.all()), &windows.overlay);
    EXPECT_EQ(front::mainWindow({&windows.update}), nullptr);
}

TEST(WindowFrontTest, ReopeningWithNothingOnScreenOpensTheMainWindow)
{
    Windows windows;
    // The overlay shows while a dictation runs, but it is no window to come back to.
    windows.overlay.show();
    int opened = 0;
    front::reopen(windows.all(), [&] { ++opened; });
    EXPECT_EQ(opened, 1);
}

TEST(WindowFrontTest, ReopeningBringsForwardWhatIsOnScreenAndFocusesTheMainWindow)
{
    Windows windows;
    windows.update.show();
    windows.main.show();
    ASSERT_TRUE(eventually([&] { return windows.main.isExposed() && windows.update.isExposed(); }));
    int opened = 0;
    front::reopen(windows.all(), [&] { ++opened; });
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(eventually([&] { return QGuiApplication::focusWindow() == &windows.main; }));
}

} // namespace
} // namespace vocto
