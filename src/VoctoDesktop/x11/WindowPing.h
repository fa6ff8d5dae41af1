#pragma once

#include "VoctoDesktop/x11/Connection.h"
#include "VoctoKit/base/Clock.h"

namespace vocto::x11 {

/// Asks the program that has the focus to answer once it has read every event sent to it so far.
class WindowPing {
public:
    WindowPing(Connection& connection, Clock& clock);

    /// The focused program's window, when that program answers pings.
    std::optional<xcb_window_t> focusedTarget() const;
    /// Ends when the program answered, or after the limit: a program that hangs must not hold us up for ever.
    /// Returns whether it answered.
    Task<bool> ping(xcb_window_t window, Duration limit);

private:
    bool answersPings(xcb_window_t window) const;

    Connection& m_connection;
    Clock& m_clock;
    xcb_atom_t m_protocols;
    xcb_atom_t m_ping;
    std::uint32_t m_serial = 0;
};

} // namespace vocto::x11
