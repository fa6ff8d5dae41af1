#include "VoctoDesktop/x11/X11HotkeyListener.h"

#include "VoctoDesktop/x11/CoreKeymap.h"
#include "VoctoDesktop/x11/LayoutKeymap.h"

#include <QtGlobal>

#include "VoctoDesktop/x11/Xkb.h"
#include <xcb/xinput.h>
#include <xcb/xtest.h>

namespace vocto {

namespace {

using x11::reply;

constexpr std::uint8_t badAccess = 10;
constexpr std::uint32_t levelThreeShift = 0xfe03; // ISO_Level3_Shift
constexpr std::uint32_t modeSwitch = 0xff7e;
/// AltGr and the key of the character it serves follow each other within this, when the user types that character.
constexpr auto aloneTime = std::chrono::milliseconds(250);

/// Under Wayland an X grab sees only the keys typed into other X programs.
bool isWaylandSession()
{
    return qEnvironmentVariable("XDG_SESSION_TYPE") == "wayland" || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

/// Auto-repeat then sends presses alone, so that a held key does not look like one tapped again and again.
void askForDetectableAutoRepeat(xcb_connection_t* connection)
{
    reply(xcb_xkb_use_extension_reply(connection, xcb_xkb_use_extension(connection, 1, 0), nullptr));
    reply(xcb_xkb_per_client_flags_reply(connection,
        xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT,
            XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT, 0, 0, 0),
        nullptr));
}

} // namespace

X11HotkeyListener::X11HotkeyListener(x11::Connection* connection)
    : m_connection(connection)
{
    if (!m_connection)
        return;
    askForDetectableAutoRepeat(m_connection->get());
    m_inputOpcode = m_connection->extensionOpcode("XInputExtension");
    if (m_inputOpcode)
        reply(xcb_input_xi_query_version_reply(
            m_connection->get(), xcb_input_xi_query_version(m_connection->get(), 2, 2), nullptr));
    m_subscription = m_connection->subscribe([this](const auto& event) { handle(event); });
    m_aloneTimer.setSingleShot(true);
    m_aloneTimer.setInterval(aloneTime);
    connect(&m_aloneTimer, &QTimer::timeout, this, [this] {
        m_modifierHeld = true;
        Q_EMIT pressed();
    });
}

X11HotkeyListener::~X11HotkeyListener()
{
    stop();
}

std::optional<HotkeyListener::Outcome> X11HotkeyListener::unavailability() const
{
    if (isWaylandSession())
        return Outcome::waylandSession;
    if (!m_connection)
        return Outcome::noDisplay;
    return std::nullopt;
}

HotkeyListener::Outcome X11HotkeyListener::listen(KeyCombination combination)
{
    stop();
    if (const auto reason = unavailability())
        return *reason;
    const x11::CoreKeymap keymap(*m_connection);
    const auto modifiers = keymap.mask(combination.modifiers);
    const auto keycode = x11::CoreKeymap::keycode(combination.evdevCode);
    // Caps Lock and Num Lock change the modifier state too: grab the combination with each of them on and off.
    const std::uint16_t locks[] = {0, XCB_MOD_MASK_LOCK, keymap.numLockMask(),
        static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | keymap.numLockMask())};
    std::vector<xcb_void_cookie_t> cookies;
    for (const auto lock : locks) {
        const auto mask = static_cast<std::uint16_t>(modifiers | lock);
        if (std::ranges::find(m_grabbedMasks, mask) != m_grabbedMasks.end())
            continue;
        m_grabbedMasks.push_back(mask);
        cookies.push_back(xcb_grab_key_checked(
            m_connection->get(), 1, m_connection->root(), mask, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
    m_keycode = keycode;
    m_source = Source::grab;
    bool owned = false;
    for (const auto cookie : cookies)
        owned = m_connection->errorOf(cookie) == badAccess || owned;
    if (owned) {
        stop();
        return Outcome::ownedByAnotherProgram;
    }
    return Outcome::listening;
}

HotkeyListener::Outcome X11HotkeyListener::watchModifierKey(int evdevCode)
{
    stop();
    if (const auto reason = unavailability())
        return *reason;
    if (!m_inputOpcode)
        return Outcome::noDisplay;
    m_keycode = x11::CoreKeymap::keycode(evdevCode);
    m_source = Source::rawEvents;
    selectRawEvents(true);
    return Outcome::listening;
}

void X11HotkeyListener::stop()
{
    if (m_source == Source::grab) {
        for (const auto mask : m_grabbedMasks)
            xcb_ungrab_key(m_connection->get(), m_keycode, m_connection->root(), mask);
        m_grabbedMasks.clear();
        m_connection->flush();
    } else if (m_source == Source::rawEvents) {
        selectRawEvents(false);
    }
    m_source = Source::none;
    m_aloneTimer.stop();
    m_usedWithAnotherKey = false;
    m_modifierHeld = false;
}

void X11HotkeyListener::selectRawEvents(bool on)
{
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t mask;
    } selection{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
        on ? std::uint32_t{XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE} : 0};
    xcb_input_xi_select_events(m_connection->get(), m_connection->root(), 1, &selection.head);
    m_connection->flush();
}

void X11HotkeyListener::handle(const xcb_generic_event_t& event)
{
    const auto type = event.response_type & 0x7f;
    if (m_source == Source::grab && (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE)) {
        const auto& key = reinterpret_cast<const xcb_key_press_event_t&>(event);
        if (key.detail != m_keycode)
            return;
        if (type == XCB_KEY_PRESS)
            Q_EMIT pressed();
        else
            Q_EMIT released();
    } else if (m_source == Source::rawEvents && type == XCB_GE_GENERIC) {
        handleRaw(event);
    }
}

void X11HotkeyListener::handleRaw(const xcb_generic_event_t& event)
{
    const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
    if (!m_inputOpcode || generic.extension != *m_inputOpcode)
        return;
    if (generic.event_type != XCB_INPUT_RAW_KEY_PRESS && generic.event_type != XCB_INPUT_RAW_KEY_RELEASE)
        return;
    const auto& raw = reinterpret_cast<const xcb_input_raw_key_press_event_t&>(event);
    if (raw.flags & XCB_INPUT_KEY_EVENT_FLAGS_KEY_REPEAT)
        return;
    if (raw.detail != m_keycode) {
        // Another key while an AltGr is held alone: the user types a character with it.
        if (generic.event_type == XCB_INPUT_RAW_KEY_PRESS && raw.detail != m_meaninglessKey
            && m_aloneTimer.isActive()) {
            m_aloneTimer.stop();
            m_usedWithAnotherKey = true;
        }
        return;
    }
    if (generic.event_type == XCB_INPUT_RAW_KEY_PRESS)
        modifierPressed();
    else
        modifierReleased();
}

void X11HotkeyListener::modifierPressed()
{
    if (m_modifierHeld || m_aloneTimer.isActive())
        return;
    m_usedWithAnotherKey = false;
    const auto keysym = x11::LayoutKeymap(*m_connection).bareKeysym(m_keycode);
    if (keysym == levelThreeShift || keysym == modeSwitch) {
        m_aloneTimer.start();
        return;
    }
    tapMeaninglessKey();
    m_modifierHeld = true;
    Q_EMIT pressed();
}

void X11HotkeyListener::modifierReleased()
{
    if (std::exchange(m_usedWithAnotherKey, false))
        return;
    if (m_aloneTimer.isActive()) {
        // Tapped alone and let go at once: that is a press all the same, as a toggle wants it.
        m_aloneTimer.stop();
        Q_EMIT pressed();
    } else if (!m_modifierHeld) {
        return;
    }
    m_modifierHeld = false;
    Q_EMIT released();
}

void X11HotkeyListener::tapMeaninglessKey()
{
    const auto spare = x11::CoreKeymap(*m_connection).spareKeys();
    if (spare.empty())
        return;
    // A key that typing has lent has keysyms meanwhile, and is not among these.
    m_meaninglessKey = spare.back();
    for (const auto type : {XCB_KEY_PRESS, XCB_KEY_RELEASE})
        xcb_test_fake_input(m_connection->get(), type, *m_meaninglessKey, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    m_connection->flush();
}

} // namespace vocto
