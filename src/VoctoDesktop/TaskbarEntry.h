#pragma once

class QWindow;

namespace vocto {

/// Whether a window of the program is listed in the desktop's task bar and window switcher.
class TaskbarEntry {
public:
    virtual ~TaskbarEntry() = default;

    /// For a window on screen; a window that is hidden and shown again keeps what it was told.
    virtual void setListed(QWindow& window, bool listed) = 0;
};

} // namespace vocto
