#include "Vocto/shell/DesktopBinding.h"

#include "Vocto/shell/HotKeyManager.h"
#include "VoctoDesktop/KeySymbolNames.h"
#include "VoctoDesktop/Keys.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace vocto {

namespace {

/// The shortcut as sway's configuration writes it: "Mod1+space", "Ctrl+Mod1+d", "Alt_R".
QString swayShortcut(int keyCode, quint64 mask)
{
    const auto evdevCode = VirtualKeys::evdevCode(keyCode);
    const auto key = evdevCode ? usKeySymbolName(*evdevCode) : QString();
    if (key.isEmpty())
        return {};
    if (HotKeyManager::isModifierKeyCode(keyCode))
        return key;
    QStringList parts;
    const auto modifiers = VirtualKeys::modifiers(mask);
    if (modifiers & Modifier::super)
        parts << "Mod4";
    if (modifiers & Modifier::control)
        parts << "Ctrl";
    if (modifiers & Modifier::alt)
        parts << "Mod1";
    if (modifiers & Modifier::shift)
        parts << "Shift";
    parts << key;
    return parts.join('+');
}

} // namespace

QString commandForShortcuts(const QString& programPath)
{
    const auto program = QFileInfo(programPath);
    const auto found = QStandardPaths::findExecutable(program.fileName());
    if (!found.isEmpty() && QFileInfo(found).canonicalFilePath() == program.canonicalFilePath())
        return program.fileName();
    static const QRegularExpression plain("^[A-Za-z0-9/._+-]+$");
    if (plain.match(programPath).hasMatch())
        return programPath;
    // A shell reads the shortcut's command: a path with spaces or quotes stays one word.
    return "'" + QString(programPath).replace("'", R"('\'')") + "'";
}

QString desktopBindingSteps(DesktopKind desktop, int keyCode, quint64 modifiers, const QString& program)
{
    const auto shortcut = HotKeyManager::shortcutText(keyCode, modifiers);
    const auto toggle = program + " --hotkey-toggle";
    switch (desktop) {
    case DesktopKind::sway:
        if (const auto key = swayShortcut(keyCode, modifiers); !key.isEmpty()) {
            return QCoreApplication::translate(
                       "DesktopBinding", "Add these lines to your sway configuration and reload it to dictate with %1:")
                       .arg(shortcut)
                + QString("\nbindsym --no-repeat %1 exec %2 --hotkey-press\nbindsym --release %1 exec %2 "
                          "--hotkey-release")
                      .arg(key, program);
        }
        break;
    case DesktopKind::gnome:
        return QCoreApplication::translate("DesktopBinding",
            "GNOME does not let programs listen for a hotkey. In Settings, open Keyboard, View and Customise "
            "Shortcuts, Custom Shortcuts, and add one with the command “%1” and the shortcut %2. Press it once "
            "to start dictating and again to stop.")
            .arg(toggle, shortcut);
    case DesktopKind::x11:
    case DesktopKind::kde:
    case DesktopKind::otherWayland:
        break;
    }
    return QCoreApplication::translate("DesktopBinding",
        "This desktop does not let programs listen for a hotkey. Add a keyboard shortcut in your desktop's "
        "settings that runs “%1”, with %2 as its key. Press it once to start dictating and again to stop.")
        .arg(toggle, shortcut);
}

} // namespace vocto
