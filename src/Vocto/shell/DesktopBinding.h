#pragma once

#include "VoctoDesktop/DesktopSession.h"

#include <QString>

namespace vocto {

/// What the user does to bind the shortcut (a stored key code and modifier mask) in this desktop's own settings, so
/// that it runs `program` with the hotkey options: the lines to paste on sway, the steps elsewhere.
QString desktopBindingSteps(DesktopKind desktop, int keyCode, quint64 modifiers, const QString& program);

/// The program as a shortcut should run it: by its name when that finds it, else by its path, quoted for a shell.
QString commandForShortcuts(const QString& programPath);

} // namespace vocto
