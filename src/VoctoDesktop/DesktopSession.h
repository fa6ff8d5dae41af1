#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <optional>

namespace vocto {

/// The kind of desktop that the user logged in to, which decides how Vocto hears its hotkey and puts text in.
enum class DesktopKind {
    x11,
    /// Wayland sessions, by the desktop's own name.
    kde,
    gnome,
    sway,
    otherWayland,
};

struct DesktopSession {
    DesktopKind kind = DesktopKind::x11;
    /// The desktop's name as it gives it ("KDE", "GNOME", "sway"); empty when it gives none.
    QString name;
    /// An X server for X programs runs inside the Wayland session (Xwayland), or this is an X session.
    bool hasXServer = false;

    static DesktopSession of(const QProcessEnvironment& environment);
    bool isWayland() const { return kind != DesktopKind::x11; }
};

/// The Qt platform for Vocto's own windows, unless the user chose one: on a Wayland session with Xwayland, X, where
/// the overlay stays on top without taking the focus and the window code works as on an X session.
std::optional<QByteArray> preferredQtPlatform(const QProcessEnvironment& environment);

} // namespace vocto
