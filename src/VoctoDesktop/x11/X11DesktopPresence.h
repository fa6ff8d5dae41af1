#pragma once

#include "VoctoDesktop/DesktopPresence.h"
#include "VoctoDesktop/x11/Connection.h"

namespace vocto {

/// Puts a window on the desktop that stands for all of them, as the window-manager hints name it.
class X11DesktopPresence final : public DesktopPresence {
public:
    explicit X11DesktopPresence(x11::Connection& connection)
        : m_connection(connection)
    {
    }

    void showOnEveryDesktop(QWindow& window) override;

private:
    x11::Connection& m_connection;
};

} // namespace vocto
