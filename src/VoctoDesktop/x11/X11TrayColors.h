#pragma once

#include <QColor>

#include <optional>

namespace vocto::x11 {

/// The colour in which the desktop's tray wants its icons drawn, as the tray announces it on its manager window
/// (`_NET_SYSTEM_TRAY_COLORS`, the foreground of its normal state); none without an X display, a tray, or the
/// announcement.
std::optional<QColor> trayIconColor();

} // namespace vocto::x11
