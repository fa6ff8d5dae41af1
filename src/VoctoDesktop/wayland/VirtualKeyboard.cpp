#include "VoctoDesktop/wayland/VirtualKeyboard.h"

#include "VoctoDesktop/wayland/TypingKeymap.h"
#include "VoctoDesktop/wayland/VirtualKeyboardProtocol.h"
#include "VoctoKit/base/Log.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <linux/input-event-codes.h>

#include <QElapsedTimer>

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

namespace vocto {

namespace {

using namespace std::chrono_literals;
using namespace wayland;

const Logger logger("keyboard");

/// The keys sent between two waits for the compositor, which keeps its clients' queues short.
constexpr int keysPerSync = 64;
constexpr auto warmUpDelay = 250ms;
constexpr int flushLimitMs = 2000;

/// The modifier masks of the US keymap's real modifiers.
constexpr std::uint32_t shiftMask = 1 << 0;
constexpr std::uint32_t controlMask = 1 << 2;
constexpr std::uint32_t altMask = 1 << 3;
constexpr std::uint32_t superMask = 1 << 6;

struct Globals {
    std::uint32_t seat = 0;
    std::uint32_t manager = 0;
};

void announce(void* data, wl_registry*, std::uint32_t name, const char* interface, std::uint32_t)
{
    auto& globals = *static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals.seat)
        globals.seat = name;
    else if (std::strcmp(interface, virtualKeyboardManagerInterface.name) == 0)
        globals.manager = name;
}

void withdraw(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener registryListener{announce, withdraw};

std::uint32_t milliseconds()
{
    static QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return std::uint32_t(started.elapsed());
}

} // namespace

struct VirtualKeyboard::Connection {
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_proxy* seat = nullptr;
    wl_proxy* manager = nullptr;
    wl_proxy* keyboard = nullptr;
    std::unique_ptr<QSocketNotifier> events;

    ~Connection()
    {
        events.reset();
        if (keyboard)
            wl_proxy_marshal_flags(keyboard, KeyboardRequest::destroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
        if (manager)
            wl_proxy_destroy(manager);
        if (seat)
            wl_proxy_destroy(seat);
        if (registry)
            wl_registry_destroy(registry);
        if (display) {
            wl_display_flush(display);
            wl_display_disconnect(display);
        }
    }

    bool isBroken() const { return !display || wl_display_get_error(display) != 0; }

    bool flush() const
    {
        while (wl_display_flush(display) < 0) {
            if (errno != EAGAIN)
                return false;
            pollfd writable{wl_display_get_fd(display), POLLOUT, 0};
            if (poll(&writable, 1, flushLimitMs) <= 0)
                return false;
        }
        return true;
    }
};

VirtualKeyboard::VirtualKeyboard(Clock& clock)
    : m_clock(clock)
{
    if (connect() && upload(usKeymap())) {
        m_keymap = Keymap::us;
        m_connection->flush();
    }
}

VirtualKeyboard::~VirtualKeyboard() = default;

bool VirtualKeyboard::isOffered()
{
    auto* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    Globals globals;
    auto* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &globals);
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return globals.seat && globals.manager;
}

bool VirtualKeyboard::connect()
{
    if (m_connection && !m_connection->isBroken())
        return true;
    if (m_connection)
        logger.warning("The compositor's connection broke; connecting anew");
    disconnect();
    auto connection = std::make_unique<Connection>();
    connection->display = wl_display_connect(nullptr);
    if (!connection->display) {
        logger.warning("No Wayland display to type on: {}", std::strerror(errno));
        return false;
    }
    Globals globals;
    connection->registry = wl_display_get_registry(connection->display);
    wl_registry_add_listener(connection->registry, &registryListener, &globals);
    if (wl_display_roundtrip(connection->display) < 0 || !globals.seat || !globals.manager) {
        logger.warning("The compositor offers no virtual keyboard");
        return false;
    }
    connection->seat =
        static_cast<wl_proxy*>(wl_registry_bind(connection->registry, globals.seat, &wl_seat_interface, 1));
    connection->manager = static_cast<wl_proxy*>(
        wl_registry_bind(connection->registry, globals.manager, &virtualKeyboardManagerInterface, 1));
    connection->keyboard = wl_proxy_marshal_flags(connection->manager, ManagerRequest::createVirtualKeyboard,
        &virtualKeyboardInterface, 1, 0, connection->seat, nullptr);
    // Events (the seat's, errors) are read as they come, so that the compositor's queue to us never fills.
    connection->events =
        std::make_unique<QSocketNotifier>(wl_display_get_fd(connection->display), QSocketNotifier::Read);
    QObject::connect(connection->events.get(), &QSocketNotifier::activated, connection->events.get(),
        [display = connection->display, notifier = connection->events.get()] {
            if (wl_display_dispatch(display) < 0)
                notifier->setEnabled(false);
        });
    m_connection = std::move(connection);
    if (!sync()) {
        disconnect();
        return false;
    }
    m_connectedAt = m_clock.monotonic();
    return true;
}

void VirtualKeyboard::disconnect()
{
    m_connection.reset();
    m_keymap = Keymap::none;
}

bool VirtualKeyboard::sync()
{
    if (!m_connection->flush() || wl_display_roundtrip(m_connection->display) < 0) {
        logger.warning(
            "The compositor did not take our keys: {}", std::strerror(wl_display_get_error(m_connection->display)));
        return false;
    }
    return true;
}

bool VirtualKeyboard::upload(const QByteArray& keymap)
{
    const int file = memfd_create("vocto-keymap", MFD_CLOEXEC);
    if (file < 0)
        return false;
    // The compositor reads it as a C string: the size counts the terminating zero.
    const auto size = keymap.size() + 1;
    const bool written = write(file, keymap.constData(), size) == size;
    if (written)
        wl_proxy_marshal_flags(m_connection->keyboard, KeyboardRequest::keymap, nullptr, 1, 0,
            KeyboardRequest::xkbTextFormat, file, std::uint32_t(size));
    close(file);
    return written;
}

void VirtualKeyboard::sendKey(int evdevCode, bool down)
{
    wl_proxy_marshal_flags(m_connection->keyboard, KeyboardRequest::key, nullptr, 1, 0, milliseconds(),
        std::uint32_t(evdevCode), std::uint32_t(down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED));
}

void VirtualKeyboard::sendModifiers(std::uint32_t depressed)
{
    wl_proxy_marshal_flags(m_connection->keyboard, KeyboardRequest::modifiers, nullptr, 1, 0, depressed, 0u, 0u, 0u);
}

Task<> VirtualKeyboard::warmUp()
{
    const auto age = m_clock.monotonic() - m_connectedAt;
    if (age < warmUpDelay) {
        sync();
        co_await m_clock.sleep(warmUpDelay - age);
    }
}

Task<> VirtualKeyboard::awaitRelease(std::vector<int>)
{
    co_return;
}

void VirtualKeyboard::liftModifiers()
{
    if (m_connection && !m_connection->isBroken() && m_keymap != Keymap::none) {
        sendModifiers(0);
        m_connection->flush();
    }
}

void VirtualKeyboard::press(KeyCombination combination)
{
    if (!connect())
        return;
    if (m_keymap != Keymap::us) {
        if (!upload(usKeymap()))
            return;
        m_keymap = Keymap::us;
    }
    struct Held {
        Modifier modifier;
        int key;
        std::uint32_t mask;
    };
    static constexpr Held modifierKeys[] = {{Modifier::control, KEY_LEFTCTRL, controlMask},
        {Modifier::shift, KEY_LEFTSHIFT, shiftMask}, {Modifier::alt, KEY_LEFTALT, altMask},
        {Modifier::super, KEY_LEFTMETA, superMask}};
    // The first key after another keyboard was used can be lost on its way into an X program, while the keymap
    // changes over: a Shift tap, which changes nothing, goes first.
    sendKey(KEY_LEFTSHIFT, true);
    sendModifiers(shiftMask);
    sendKey(KEY_LEFTSHIFT, false);
    sendModifiers(0);
    sync();
    std::uint32_t mask = 0;
    for (const auto& held : modifierKeys) {
        if (combination.modifiers & held.modifier) {
            sendKey(held.key, true);
            mask |= held.mask;
            sendModifiers(mask);
        }
    }
    sendKey(combination.evdevCode, true);
    sendKey(combination.evdevCode, false);
    for (const auto& held : modifierKeys) {
        if (combination.modifiers & held.modifier)
            sendKey(held.key, false);
    }
    sendModifiers(0);
    sync();
}

Task<> VirtualKeyboard::type(QString text, Typing)
{
    if (!connect())
        throw std::runtime_error("the compositor offers no virtual keyboard to type with");
    for (const auto& run : wayland::planTyping(text)) {
        if (!upload(run.keymap))
            throw std::runtime_error("no keymap could be made for the text");
        m_keymap = Keymap::typing;
        sendModifiers(0);
        co_await warmUp();
        int sent = 0;
        for (const auto key : run.keys) {
            sendKey(key, true);
            sendKey(key, false);
            if (++sent % keysPerSync == 0 && !sync())
                throw std::runtime_error("the compositor went away while we typed");
        }
        if (!sync())
            throw std::runtime_error("the compositor went away while we typed");
    }
}

} // namespace vocto
