#include "VoctoDesktop/x11/X11TrayColors.h"

#include "VoctoDesktop/x11/Connection.h"

#include <QByteArray>

namespace vocto::x11 {

namespace {

xcb_atom_t atomNamed(xcb_connection_t* connection, const QByteArray& name)
{
    const auto answer = reply(xcb_intern_atom_reply(connection,
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.constData()), nullptr));
    return answer ? answer->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

std::optional<QColor> trayIconColor()
{
    int screen = 0;
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, &screen), &xcb_disconnect);
    if (!connection || xcb_connection_has_error(connection.get()))
        return std::nullopt;
    const auto selection = atomNamed(connection.get(), "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen));
    const auto colors = atomNamed(connection.get(), "_NET_SYSTEM_TRAY_COLORS");
    if (selection == XCB_ATOM_NONE || colors == XCB_ATOM_NONE)
        return std::nullopt;
    const auto owner = reply(
        xcb_get_selection_owner_reply(connection.get(), xcb_get_selection_owner(connection.get(), selection), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return std::nullopt;
    const auto property = reply(xcb_get_property_reply(connection.get(),
        xcb_get_property(connection.get(), 0, owner->owner, colors, XCB_ATOM_CARDINAL, 0, 12), nullptr));
    // Twelve 16-bit channels: the normal, error, warning and success colours, red, green and blue each.
    if (!property || property->format != 32 || xcb_get_property_value_length(property.get()) < 3 * 4)
        return std::nullopt;
    const auto* channels = static_cast<const std::uint32_t*>(xcb_get_property_value(property.get()));
    return QColor::fromRgba64(
        static_cast<quint16>(channels[0]), static_cast<quint16>(channels[1]), static_cast<quint16>(channels[2]));
}

} // namespace vocto::x11
