#pragma once

#include <chrono>

namespace vocto {

/// Keeps Vocto running when the Wayland compositor restarts. Vocto's windows live in Xwayland there, which ends with
/// the compositor, and an X program ends when its connection breaks. KDE Plasma runs its compositor under a process
/// that holds the Wayland and X sockets and starts the compositor and Xwayland again behind them after a crash; GNOME
/// and sway end the session instead, and their sockets go.
///
/// So on a Wayland session where Vocto's windows are X windows, the program runs in a child of a small process that
/// opens no display. When the child ends because its X connection broke, and the same displays answer again within
/// `comebackLimit`, that process starts it again, idle, and the new start tells the user. Anything else (a quit, a
/// signal, a crash, displays that went for good or stayed silent) ends the process as the child ended: the same exit
/// status, or the same signal. The signals that it gets go on to the child, and the child ends when it goes.
class CompositorRestarts {
public:
    /// Generous: a busy machine takes seconds to start a compositor and Xwayland again.
    static constexpr std::chrono::seconds comebackLimit{60};

    enum class Start {
        /// The user or the desktop started Vocto.
        first,
        /// Started again once the desktop came back.
        afterRestart,
        /// The same, and a dictation was under way when the display went: it was lost, and nothing of it was typed.
        afterRestartDuringDictation,
    };

    /// Call in `main` before anything opens a display or starts a thread. Where it applies, only the child returns
    /// from it, each time it starts; the process that keeps it never does. Elsewhere it returns at once.
    static CompositorRestarts keepRunning();

    Start start() const { return m_start; }
    /// Call once Qt's display is open: from then on an end on a broken X connection counts as the display's loss.
    void watchDisplay() const;
    /// Whether a dictation is under way, which a start after the loss of the display tells the user was lost.
    void setDictationUnderWay(bool underWay) const;

    struct Shared;

private:
    CompositorRestarts() = default;
    CompositorRestarts(Shared* shared, Start start);

    /// What the child and its keeper both see; none when nothing keeps this process.
    Shared* m_shared = nullptr;
    Start m_start = Start::first;
};

} // namespace vocto
