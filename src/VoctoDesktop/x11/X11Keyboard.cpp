#include "VoctoDesktop/x11/X11Keyboard.h"

#include "VoctoDesktop/x11/CoreKeymap.h"
#include "VoctoDesktop/x11/KeySymsTable.h"
#include "VoctoDesktop/x11/LayoutKeymap.h"
#include "VoctoKit/base/Error.h"
#include "VoctoKit/base/Log.h"

#include <linux/input-event-codes.h>

#include "VoctoDesktop/x11/Xkb.h"
#include <xcb/xtest.h>

#include <ranges>

namespace vocto {

namespace {

const Logger logger{"keyboard"};

constexpr auto releaseLimit = 3s;
constexpr auto releasePoll = 10ms;
constexpr auto settleLimit = 2s;
/// Without an answer to a ping there is no proof that the program has read our keys: give it this long more.
constexpr auto unansweredSettle = 150ms;
constexpr xcb_keycode_t leftShift = KEY_LEFTSHIFT + 8;
/// Each borrowed key code carries two characters, the second with Shift.
constexpr int levels = 2;

using x11::reply;

std::vector<xcb_keycode_t> keycodesOf(const std::vector<int>& evdevCodes)
{
    std::vector<xcb_keycode_t> keys;
    keys.reserve(evdevCodes.size());
    for (const auto code : evdevCodes)
        keys.push_back(x11::CoreKeymap::keycode(code));
    return keys;
}

} // namespace

X11Keyboard::X11Keyboard(x11::Connection& connection, Clock& clock)
    : m_connection(connection)
    , m_clock(clock)
    , m_ping(connection, clock)
{
    reply(xcb_xkb_use_extension_reply(m_connection.get(), xcb_xkb_use_extension(m_connection.get(), 1, 0), nullptr));
}

Task<> X11Keyboard::awaitRelease(std::vector<int> evdevCodes)
{
    const auto keys = keycodesOf(evdevCodes);
    const auto start = m_clock.monotonic();
    while (isDown(keys) && m_clock.monotonic() - start < releaseLimit)
        co_await m_clock.sleep(releasePoll);
}

bool X11Keyboard::isDown(const std::vector<xcb_keycode_t>& keys) const
{
    auto* const raw = m_connection.get();
    const auto state = reply(xcb_query_keymap_reply(raw, xcb_query_keymap(raw), nullptr));
    return state && std::ranges::any_of(keys, [&](auto key) { return state->keys[key / 8] & (1 << (key % 8)); });
}

void X11Keyboard::liftModifiers()
{
    const x11::CoreKeymap keymap(m_connection);
    for (const auto key : keymap.modifierKeys())
        if (isDown({key}))
            send(XCB_KEY_RELEASE, key);
    m_connection.flush();
}

void X11Keyboard::press(KeyCombination combination)
{
    std::vector<xcb_keycode_t> modifiers;
    const std::pair<Modifier, int> keys[] = {{Modifier::control, KEY_LEFTCTRL}, {Modifier::alt, KEY_LEFTALT},
        {Modifier::super, KEY_LEFTMETA}, {Modifier::shift, KEY_LEFTSHIFT}};
    for (const auto& [modifier, code] : keys)
        if (combination.modifiers & modifier)
            modifiers.push_back(x11::CoreKeymap::keycode(code));
    for (const auto key : modifiers)
        send(XCB_KEY_PRESS, key);
    send(XCB_KEY_PRESS, x11::CoreKeymap::keycode(combination.evdevCode));
    send(XCB_KEY_RELEASE, x11::CoreKeymap::keycode(combination.evdevCode));
    for (const auto key : std::views::reverse(modifiers))
        send(XCB_KEY_RELEASE, key);
    m_connection.flush();
}

Task<> X11Keyboard::type(QString text, Typing typing)
{
    const x11::LayoutKeymap layout(m_connection);
    const auto target = m_ping.focusedTarget();
    // A program that answers no pings may read our keys late, and look up a key after we gave it another meaning.
    // Taking turns between two sets of key codes gives it the time of a whole batch more before a key changes.
    const auto sets = target && target->answersPings ? 1U : 2U;
    const auto spare = x11::CoreKeymap(m_connection).spareKeys();
    std::vector<std::vector<xcb_keycode_t>> keySets(sets);
    for (std::size_t index = 0; index < spare.size(); ++index)
        keySets[index * sets / spare.size()].push_back(spare[index]);
    const auto lookup = typing == Typing::layoutKeys
        ? x11::LayoutLookup([&](std::uint32_t keysym) { return layout.find(keysym); })
        : x11::LayoutLookup();
    const auto batches =
        x11::planTyping(x11::keysymsOf(text), lookup, static_cast<int>(keySets.back().size()) * levels);
    logger.debug("Typing {} characters in {} batches on {} spare keys, {}", static_cast<int>(text.size()),
        static_cast<int>(batches.size()), static_cast<int>(spare.size()),
        !target                    ? "with pauses"
            : target->answersPings ? "waiting on pings"
                                   : "waiting for it to sleep");

    // Caps Lock would turn what we type into capitals.
    const bool capsLock = layout.isCapsLockOn();
    if (capsLock)
        setCapsLock(false);
    bool typedSinceRemap = false;
    x11::KeySymsTable table(m_connection, spare);
    bool borrowed = false;
    std::size_t set = 0;
    for (const auto& batch : batches) {
        if (!batch.borrowedKeysyms.empty()) {
            if (typedSinceRemap)
                co_await settle(target);
            if (!table.isValid())
                throw Error("The keyboard's map could not be read, to type characters that its layout lacks.");
            set = (set + 1) % sets;
            table.lend(keySets[set], batch.borrowedKeysyms);
            borrowed = true;
        }
        for (const auto& stroke : batch.strokes)
            tap(stroke, keySets[set]);
        m_connection.flush();
        typedSinceRemap = true;
    }
    if (borrowed) {
        co_await settle(target);
        table.restore();
    }
    if (capsLock)
        setCapsLock(true);
    m_connection.flush();
}

void X11Keyboard::tap(x11::Stroke stroke, const std::vector<xcb_keycode_t>& borrowed) const
{
    const auto key = stroke.layoutKey ? stroke.layoutKey->keycode : borrowed.at(stroke.borrowedSlot / levels);
    const bool shifted = stroke.layoutKey ? stroke.layoutKey->shifted : stroke.borrowedSlot % levels == 1;
    if (shifted)
        send(XCB_KEY_PRESS, leftShift);
    send(XCB_KEY_PRESS, key);
    send(XCB_KEY_RELEASE, key);
    if (shifted)
        send(XCB_KEY_RELEASE, leftShift);
}

void X11Keyboard::send(std::uint8_t type, xcb_keycode_t keycode) const
{
    xcb_test_fake_input(m_connection.get(), type, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

void X11Keyboard::setCapsLock(bool on) const
{
    xcb_xkb_latch_lock_state(
        m_connection.get(), XCB_XKB_ID_USE_CORE_KBD, XCB_MOD_MASK_LOCK, on ? XCB_MOD_MASK_LOCK : 0, 0, 0, 0, 0, 0);
}

Task<> X11Keyboard::settle(std::optional<x11::WindowPing::Target> target)
{
    m_connection.sync();
    const bool settled = target && co_await m_ping.settle(*target, settleLimit);
    if (target && !settled)
        logger.warning("The program in front did not take our keys in time; typing on.");
    // Only an answer to a ping is proof. A program that merely went to sleep gets a little longer.
    if (!settled || !target->answersPings)
        co_await m_clock.sleep(unansweredSettle);
}

} // namespace vocto
