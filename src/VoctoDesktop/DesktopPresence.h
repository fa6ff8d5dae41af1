#pragma once

class QWindow;

namespace vocto {

/// Whether a window shows on every virtual desktop of the window manager, not only on the one where it opened.
class DesktopPresence {
public:
    virtual ~DesktopPresence() = default;

    /// For a window that has been made, mapped or not: it follows the user from one desktop to the next.
    virtual void showOnEveryDesktop(QWindow& window) = 0;
};

} // namespace vocto
