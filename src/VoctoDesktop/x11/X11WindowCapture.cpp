#include "VoctoDesktop/x11/X11WindowCapture.h"

#include "VoctoKit/base/Error.h"

#include <algorithm>

namespace vocto {

X11WindowCapture::X11WindowCapture(const x11::Connection& connection)
    : m_connection(connection)
    , m_activeWindow(connection.atom("_NET_ACTIVE_WINDOW"))
{
}

std::optional<QImage> X11WindowCapture::captureActiveWindow() const
{
    const auto window = activeWindow();
    if (window == XCB_NONE)
        return std::nullopt;
    const auto part = visiblePart(window);
    if (!part)
        return std::nullopt;
    return readImage(window, *part);
}

xcb_window_t X11WindowCapture::activeWindow() const
{
    auto* const raw = m_connection.get();
    const auto property = x11::reply(xcb_get_property_reply(
        raw, xcb_get_property(raw, 0, m_connection.root(), m_activeWindow, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!property || property->format != 32 || xcb_get_property_value_length(property.get()) < 4)
        return XCB_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(property.get()));
}

std::optional<xcb_rectangle_t> X11WindowCapture::visiblePart(xcb_window_t window) const
{
    auto* const raw = m_connection.get();
    const auto attributes =
        x11::reply(xcb_get_window_attributes_reply(raw, xcb_get_window_attributes(raw, window), nullptr));
    // A window that went away meanwhile answers with an error, and has no attributes.
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return std::nullopt;
    const auto geometry = x11::reply(xcb_get_geometry_reply(raw, xcb_get_geometry(raw, window), nullptr));
    const auto screen = x11::reply(xcb_get_geometry_reply(raw, xcb_get_geometry(raw, m_connection.root()), nullptr));
    const auto origin = x11::reply(xcb_translate_coordinates_reply(
        raw, xcb_translate_coordinates(raw, window, m_connection.root(), 0, 0), nullptr));
    if (!geometry || !screen || !origin)
        return std::nullopt;
    const int left = std::max(0, -origin->dst_x);
    const int top = std::max(0, -origin->dst_y);
    const int right = std::min<int>(geometry->width, screen->width - origin->dst_x);
    const int bottom = std::min<int>(geometry->height, screen->height - origin->dst_y);
    if (right <= left || bottom <= top)
        return std::nullopt;
    return xcb_rectangle_t{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
        static_cast<std::uint16_t>(right - left), static_cast<std::uint16_t>(bottom - top)};
}

std::optional<QImage> X11WindowCapture::readImage(xcb_window_t window, xcb_rectangle_t part) const
{
    auto* const raw = m_connection.get();
    xcb_generic_error_t* failure = nullptr;
    const auto image = x11::reply(xcb_get_image_reply(raw,
        xcb_get_image(raw, XCB_IMAGE_FORMAT_Z_PIXMAP, window, part.x, part.y, part.width, part.height, ~0U), &failure));
    if (failure) {
        const auto code = failure->error_code;
        std::free(failure);
        // Hidden, moved off the screen or closed between the look at it and the reading: it is no longer on screen.
        if (code == XCB_MATCH || code == XCB_WINDOW || code == XCB_DRAWABLE)
            return std::nullopt;
        throw Error(QString("The window's picture could not be read (X error %1).").arg(code));
    }
    if (!image)
        throw Error("The X display went away while the window's picture was read.");
    const auto length = xcb_get_image_data_length(image.get());
    const auto stride = length / part.height;
    // True colour at 32 bits a pixel, the low byte blue: what every current X server gives for depths 24 and 32.
    if ((image->depth != 24 && image->depth != 32) || stride < part.width * 4
        || xcb_get_setup(raw)->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        throw Error(QString("The window's pixels have a layout that is not read (depth %1).").arg(image->depth));
    return QImage(xcb_get_image_data(image.get()), part.width, part.height, stride, QImage::Format_RGB32).copy();
}

} // namespace vocto
