#include "VoctoDesktop/x11/X11TaskbarEntry.h"

#include <QWindow>

namespace vocto {

void X11TaskbarEntry::setListed(QWindow& window, bool listed)
{
    // A mapped window's state belongs to the window manager: it is asked, as the window-manager hints prescribe.
    constexpr std::uint32_t remove = 0;
    constexpr std::uint32_t add = 1;
    m_connection.askWindowManager(static_cast<xcb_window_t>(window.winId()), m_connection.atom("_NET_WM_STATE"),
        {listed ? remove : add, m_connection.atom("_NET_WM_STATE_SKIP_TASKBAR"),
            m_connection.atom("_NET_WM_STATE_SKIP_PAGER"), x11::Connection::fromApplication});
}

} // namespace vocto
