#include "WaylandDesktop.h"

#include "support/Testing.h"

#include <linux/input-event-codes.h>

namespace vocto::e2e {
namespace {

/// The test desktops themselves: each starts, and keys pressed into it reach the native and the X program that has
/// the focus, which is what every Wayland test of the program builds on.
class WaylandDesktopsOnDesktop : public testing::TestWithParam<Compositor> {};

TEST_P(WaylandDesktopsOnDesktop, KeysReachTheFocusedNativeAndXwaylandWindows)
{
    const auto desktop = startDesktop(GetParam());
    if (!desktop)
        return;

    for (const auto kind : {TargetWindow::Kind::native, TargetWindow::Kind::xwayland}) {
        const TargetWindow target(*desktop, kind, "target");
        ASSERT_TRUE(eventually([&] { return target.hasFocus(); })) << target.journal().toStdString();
        EXPECT_EQ(target.platform(), kind == TargetWindow::Kind::native ? "wayland" : "xcb");
        ASSERT_TRUE(desktop->press({QString("d%1").arg(KEY_H), QString("u%1").arg(KEY_H), QString("d%1").arg(KEY_I),
            QString("u%1").arg(KEY_I)}));
        EXPECT_TRUE(eventually([&] { return target.text() == "hi"; }))
            << target.journal().toStdString() << desktop->log().toStdString();
        // gnome-shell 43 takes the keyboard's focus from a native window once the remote desktop session that
        // pressed the keys ends, even with another session open: there the focus holds only while the keys go in.
        if (GetParam() != Compositor::gnome || kind == TargetWindow::Kind::xwayland)
            EXPECT_FALSE(target.lostFocus()) << target.journal().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(, WaylandDesktopsOnDesktop,
    testing::Values(Compositor::kwin, Compositor::sway, Compositor::gnome),
    [](const auto& info) { return nameOf(info.param).toStdString(); });

} // namespace
} // namespace vocto::e2e
