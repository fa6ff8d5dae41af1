#pragma once

#include "Vocto/shell/SingleInstance.h"
#include "VoctoDesktop/Clipboard.h"
#include "VoctoDesktop/DesktopSession.h"
#include "VoctoDesktop/HotkeyListener.h"
#include "VoctoDesktop/KeyboardOutput.h"
#include "VoctoDesktop/x11/Connection.h"
#include "VoctoKit/base/Clock.h"

#include <QDBusConnection>
#include <QProcessEnvironment>

#include <memory>

namespace vocto {

/// How Vocto hears the hotkey and puts text in on this desktop, chosen once at start from what the session offers.
struct DesktopDevices {
    std::unique_ptr<HotkeyListener> hotkey;
    std::unique_ptr<Clipboard> clipboard;
    /// None where the desktop lets no program press keys in another: the text then waits on the clipboard.
    std::unique_ptr<KeyboardOutput> keyboard;
};

/// Fills in what `devices` still lacks. X sessions: the X server's grabs, selections and XTest. Wayland sessions
/// (after the desktop's portals, which the start-up asks first): a wlroots compositor's virtual keyboard, and a key
/// that the user binds in the desktop to a Vocto command, which reaches the running Vocto through `instance`.
void chooseDesktopDevices(DesktopDevices& devices, const DesktopSession& session, x11::Connection* display,
    SingleInstance& instance, Clock& clock);

/// Has the keyboard name the focused window where a Wayland compositor tells it to any program: sway through its IPC
/// socket, KWin through a script of ours that it runs. GNOME tells none without asking the user, and on X the keyboard
/// knows it itself.
void followWindowFocus(DesktopDevices& devices, const DesktopSession& session, const QProcessEnvironment& environment,
    QDBusConnection bus);

} // namespace vocto
