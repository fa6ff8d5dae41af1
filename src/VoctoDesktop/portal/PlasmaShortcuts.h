#pragma once

#include "VoctoKit/base/Clock.h"

#include <QDBusConnection>
#include <QString>

namespace vocto::plasma {

/// KDE Plasma's shortcut service, which holds the shortcuts that its portal gives to programs.
inline const QString shortcutService = QStringLiteral("org.kde.kglobalaccel");

/// The name that Plasma shows for the program whose shortcut holds the key of `trigger` ("Alt+Space"), when that is
/// not our shortcut `ourId`. Empty when our shortcut holds it, when no shortcut does, and wherever the service cannot
/// tell: it is not there (it is never started for this), it fails, or the trigger names no key it knows.
///
/// Plasma's portal names the key that we asked for even when another program's shortcut had it already, and ours
/// got none: KRunner's Alt+Space, on every Plasma desktop.
Task<QString> otherHolderOf(
    QDBusConnection bus, Clock* clock, QString service, QString trigger, QString ourId, Duration limit);

} // namespace vocto::plasma
