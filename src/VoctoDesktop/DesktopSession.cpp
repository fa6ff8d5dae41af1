#include "VoctoDesktop/DesktopSession.h"

namespace vocto {

DesktopSession DesktopSession::of(const QProcessEnvironment& environment)
{
    DesktopSession session;
    session.name = environment.value("XDG_CURRENT_DESKTOP");
    session.hasXServer = !environment.value("DISPLAY").isEmpty();
    const bool wayland =
        environment.value("XDG_SESSION_TYPE") == "wayland" || !environment.value("WAYLAND_DISPLAY").isEmpty();
    if (!wayland)
        return session;
    // A list such as "ubuntu:GNOME": any of its names counts.
    const auto names = session.name.split(':', Qt::SkipEmptyParts);
    const auto named = [&](const QString& desktop) { return names.contains(desktop, Qt::CaseInsensitive); };
    if (named("KDE"))
        session.kind = DesktopKind::kde;
    else if (named("GNOME"))
        session.kind = DesktopKind::gnome;
    else if (named("sway"))
        session.kind = DesktopKind::sway;
    else
        session.kind = DesktopKind::otherWayland;
    return session;
}

std::optional<QByteArray> preferredQtPlatform(const QProcessEnvironment& environment)
{
    if (environment.contains("QT_QPA_PLATFORM"))
        return std::nullopt;
    const auto session = DesktopSession::of(environment);
    if (session.isWayland() && session.hasXServer)
        return "xcb";
    return std::nullopt;
}

} // namespace vocto
