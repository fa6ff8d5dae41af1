#pragma once

#include "VoctoDesktop/Compositing.h"
#include "VoctoDesktop/x11/Connection.h"

namespace vocto {

/// A compositing manager owns the selection _NET_WM_CM_S<screen> while it runs.
class X11Compositing final : public Compositing {
public:
    explicit X11Compositing(const x11::Connection& connection);

    bool isActive() const override;

private:
    const x11::Connection& m_connection;
    xcb_atom_t m_selection;
};

} // namespace vocto
