#include "VoctoDesktop/x11/X11Compositing.h"

#include <QByteArray>

namespace vocto {

X11Compositing::X11Compositing(const x11::Connection& connection)
    : m_connection(connection)
    , m_selection(connection.atom(QByteArray("_NET_WM_CM_S" + QByteArray::number(connection.screenNumber())).data()))
{
}

bool X11Compositing::isActive() const
{
    auto* const raw = m_connection.get();
    const auto owner =
        x11::reply(xcb_get_selection_owner_reply(raw, xcb_get_selection_owner(raw, m_selection), nullptr));
    return owner && owner->owner != XCB_NONE;
}

} // namespace vocto
