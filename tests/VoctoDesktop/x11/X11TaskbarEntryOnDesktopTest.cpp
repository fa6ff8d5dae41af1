#include "VoctoDesktop/x11/X11TaskbarEntry.h"

#include "ForeignPrograms.h"
#include "support/Testing.h"

#include <QWindow>

namespace vocto {
namespace {

TEST(X11TaskbarEntryOnDesktop, AWindowLeavesTheTaskBarAndComesBackWithItsWindowOpen)
{
    x11::Connection connection;
    X11TaskbarEntry entry(connection);
    QWindow window;
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(eventually([&] { return window.isExposed(); }));
    const auto state = [&] { return runTool("xprop", {"-id", QString::number(window.winId()), "_NET_WM_STATE"}); };
    EXPECT_THAT(state(), testing::Not(HasText("SKIP_TASKBAR")));

    entry.setListed(window, false);
    EXPECT_TRUE(eventually([&] { return state().contains("_NET_WM_STATE_SKIP_TASKBAR"); })) << state().toStdString();
    EXPECT_THAT(state(), HasText("_NET_WM_STATE_SKIP_PAGER"));
    EXPECT_TRUE(window.isVisible());

    entry.setListed(window, true);
    EXPECT_TRUE(eventually([&] { return !state().contains("SKIP"); })) << state().toStdString();
}

} // namespace
} // namespace vocto
