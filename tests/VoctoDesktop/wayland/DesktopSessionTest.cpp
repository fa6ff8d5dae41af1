#include "VoctoDesktop/DesktopSession.h"

#include "support/Testing.h"

namespace vocto {
namespace {

TEST(DesktopSession, TellsTheDesktopAndKeepsXSessionsOnX)
{
    struct Case {
        QStringList variables;
        DesktopKind kind;
        std::optional<QByteArray> platform;
    };
    for (const auto& [variables, kind, platform] : std::vector<Case>{
             {{"XDG_SESSION_TYPE=x11", "DISPLAY=:0", "XDG_CURRENT_DESKTOP=KDE"}, DesktopKind::x11, std::nullopt},
             {{"XDG_SESSION_TYPE=wayland", "DISPLAY=:1", "XDG_CURRENT_DESKTOP=KDE"}, DesktopKind::kde, "xcb"},
             {{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:1", "XDG_CURRENT_DESKTOP=ubuntu:GNOME"}, DesktopKind::gnome,
                 "xcb"},
             {{"XDG_SESSION_TYPE=wayland", "DISPLAY=:2", "XDG_CURRENT_DESKTOP=sway"}, DesktopKind::sway, "xcb"},
             // Without Xwayland the windows stay native; a platform that the user chose stays too.
             {{"XDG_SESSION_TYPE=wayland", "XDG_CURRENT_DESKTOP=river"}, DesktopKind::otherWayland, std::nullopt},
             {{"XDG_SESSION_TYPE=wayland", "DISPLAY=:2", "QT_QPA_PLATFORM=wayland"}, DesktopKind::otherWayland,
                 std::nullopt},
         }) {
        QProcessEnvironment environment;
        for (const auto& variable : variables)
            environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
        SCOPED_TRACE(variables.join(' ').toStdString());
        EXPECT_EQ(DesktopSession::of(environment).kind, kind);
        EXPECT_EQ(preferredQtPlatform(environment), platform);
    }
}

} // namespace
} // namespace vocto
