#include "VoctoDesktop/x11/X11DesktopPresence.h"

#include "VoctoDesktop/WindowExposure.h"

#include <QWindow>

namespace vocto {

namespace {

constexpr std::uint32_t everyDesktop = 0xFFFFFFFF;

} // namespace

void X11DesktopPresence::showOnEveryDesktop(QWindow& window)
{
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto desktop = m_connection.atom("_NET_WM_DESKTOP");
    // The window manager reads the property when it takes the window, and takes a request once it has.
    xcb_change_property(
        m_connection.get(), XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32, 1, &everyDesktop);
    m_connection.flush();
    // Until the window manager has taken the window a request is lost, and the property that stood in for it may
    // be dropped with the window's previous showing: then it is asked once the window is exposed.
    const auto ask = [this, id, desktop] {
        m_connection.askWindowManager(id, desktop, {everyDesktop, x11::Connection::fromApplication});
    };
    // A window that was just hidden may still count as exposed until the window manager's answer comes.
    if (window.isVisible() && window.isExposed())
        ask();
    else
        whenExposed(window, ask);
}

} // namespace vocto
