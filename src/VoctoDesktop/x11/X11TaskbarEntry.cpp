#include "VoctoDesktop/x11/X11TaskbarEntry.h"

#include <QWindow>

namespace vocto {

void X11TaskbarEntry::setListed(QWindow& window, bool listed)
{
    // A mapped window's state belongs to the window manager: it is asked, as the window-manager hints prescribe.
    constexpr std::uint32_t remove = 0;
    constexpr std::uint32_t add = 1;
    constexpr std::uint32_t fromApplication = 1;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = m_connection.atom("_NET_WM_STATE");
    message.data.data32[0] = listed ? remove : add;
    message.data.data32[1] = m_connection.atom("_NET_WM_STATE_SKIP_TASKBAR");
    message.data.data32[2] = m_connection.atom("_NET_WM_STATE_SKIP_PAGER");
    message.data.data32[3] = fromApplication;
    xcb_send_event(m_connection.get(), 0, m_connection.root(),
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&message));
    m_connection.flush();
}

} // namespace vocto
