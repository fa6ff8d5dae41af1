#pragma once

#include "VoctoDesktop/x11/Connection.h"
#include "VoctoKit/base/Clock.h"

#include <QByteArrayList>

namespace vocto::x11 {

/// Waits until the program that has the focus has read every event sent to it so far: it answers a ping, or, when
/// it answers none, its process goes back to sleep.
class WindowPing {
public:
    /// The program in front, as far as it can be waited for.
    struct Target {
        xcb_window_t window = XCB_NONE;
        bool answersPings = false;
        /// Of a program on this machine.
        std::optional<int> processID;
        /// The instance and class names of its window, in lower case: some programs take keys in their own way.
        QByteArrayList programNames;
    };

    WindowPing(Connection& connection, Clock& clock);

    std::optional<Target> focusedTarget() const;
    /// Returns whether the program was seen to be done within the limit: one that hangs must not hold us up.
    Task<bool> settle(Target target, Duration limit);
    Task<bool> ping(xcb_window_t window, Duration limit);

private:
    std::optional<Target> targetOf(xcb_window_t window) const;
    std::optional<int> localProcessOf(xcb_window_t window) const;
    QByteArrayList programNamesOf(xcb_window_t window) const;
    Task<bool> awaitSleep(int processID, Duration limit);

    Connection& m_connection;
    Clock& m_clock;
    xcb_atom_t m_protocols;
    xcb_atom_t m_ping;
    xcb_atom_t m_processID;
    std::uint32_t m_serial = 0;
};

} // namespace vocto::x11
