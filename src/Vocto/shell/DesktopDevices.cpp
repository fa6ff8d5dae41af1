#include "Vocto/shell/DesktopDevices.h"

#include "Vocto/shell/CommandHotkeyListener.h"
#include "VoctoDesktop/wayland/DataControlClipboard.h"
#include "VoctoDesktop/wayland/KWinWindowFocus.h"
#include "VoctoDesktop/wayland/SwayWindowFocus.h"
#include "VoctoDesktop/wayland/VirtualKeyboard.h"
#include "VoctoDesktop/x11/X11Clipboard.h"
#include "VoctoDesktop/x11/X11HotkeyListener.h"
#include "VoctoDesktop/x11/X11Keyboard.h"
#include "VoctoKit/base/Log.h"

namespace vocto {

namespace {

const Logger logger("app");

} // namespace

void chooseDesktopDevices(DesktopDevices& devices, const DesktopSession& session, x11::Connection* display,
    SingleInstance& instance, Clock& clock)
{
    // A windowless clipboard of the compositor's, which native and X programs both paste. sway passes an X program's
    // clipboard on to native programs only while an X program has the focus.
    if (!devices.clipboard && session.isWayland())
        devices.clipboard = DataControlClipboard::connect();
    // Else Qt's clipboard: the X server's, which on GNOME reaches the Wayland session's native programs too.
    if (!devices.clipboard)
        devices.clipboard = std::make_unique<X11Clipboard>();
    if (!session.isWayland()) {
        if (!devices.hotkey)
            devices.hotkey = std::make_unique<X11HotkeyListener>(display);
        if (display && !devices.keyboard)
            devices.keyboard = std::make_unique<X11Keyboard>(*display, clock);
        return;
    }

    // wlroots compositors (sway and others) offer a virtual keyboard, which types every character exactly.
    if (!devices.keyboard && VirtualKeyboard::isOffered())
        devices.keyboard = std::make_unique<VirtualKeyboard>(clock);
    // Every desktop can run a command for a key that the user binds in its settings.
    if (!devices.hotkey)
        devices.hotkey = std::make_unique<CommandHotkeyListener>(instance);
    logger.info("Wayland session of {}", session.name.isEmpty() ? QString("an unnamed desktop") : session.name);
}

void followWindowFocus(
    DesktopDevices& devices, const DesktopSession& session, const QProcessEnvironment& environment, QDBusConnection bus)
{
    if (!devices.keyboard || !session.isWayland())
        return;
    std::unique_ptr<WindowFocus> focus;
    if (const auto socket = environment.value("SWAYSOCK"); !socket.isEmpty())
        focus = std::make_unique<SwayWindowFocus>(socket);
    else if (session.kind == DesktopKind::kde)
        focus = KWinWindowFocus::load(bus);
    if (focus)
        devices.keyboard = followingFocus(std::move(devices.keyboard), std::move(focus));
    else
        logger.info("The desktop does not tell which window has the focus: a dictation that follows another is spaced "
                    "as if it went on in the same window");
}

} // namespace vocto
