#pragma once

#include "VoctoDesktop/TaskbarEntry.h"
#include "VoctoDesktop/x11/Connection.h"

namespace vocto {

/// Asks the window manager to leave a window out of the task bar and the pager, or to list it again.
class X11TaskbarEntry final : public TaskbarEntry {
public:
    explicit X11TaskbarEntry(x11::Connection& connection)
        : m_connection(connection)
    {
    }

    void setListed(QWindow& window, bool listed) override;

private:
    x11::Connection& m_connection;
};

} // namespace vocto
