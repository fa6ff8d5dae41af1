#pragma once

#include "VoctoDesktop/x11/Connection.h"

#include <QImage>

#include <optional>

namespace vocto {

/// The window that the window manager names active, read from the server as it is drawn. Only what lies on the
/// screen is read: the server has nothing to give for the rest.
class X11WindowCapture final {
public:
    /// Requests go on the shared connection from the calling thread; xcb lets any thread wait for its own replies.
    explicit X11WindowCapture(const x11::Connection& connection);

    /// None when no window is active or it is not on screen. Throws Error when the server refuses.
    std::optional<QImage> captureActiveWindow() const;

private:
    xcb_window_t activeWindow() const;
    /// The window's rectangle in its own coordinates, cut down to the screen; none when nothing of it shows.
    std::optional<xcb_rectangle_t> visiblePart(xcb_window_t window) const;
    /// None when the window left the screen meanwhile.
    std::optional<QImage> readImage(xcb_window_t window, xcb_rectangle_t part) const;

    const x11::Connection& m_connection;
    xcb_atom_t m_activeWindow;
};

} // namespace vocto
