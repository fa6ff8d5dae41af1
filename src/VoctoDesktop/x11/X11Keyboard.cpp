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
/// A program that answers pings at all answers one in well under this, even while it draws.
constexpr auto pingProbeLimit = 250ms;
/// Server time goes by milliseconds: two of them apart, a press never shares the time of the release before it.
constexpr auto repeatGap = 2ms;
/// For a program that cannot be watched: a run of keys is then taken in well under this.
constexpr auto idlePause = 30ms;
constexpr auto lineBreakPause = 50ms;
/// Between the keys for LibreOffice Writer: with 1 ms, lines and emoji still moved; with 3 ms, none in our trials.
constexpr auto quickKeyGap = 3ms;
constexpr std::uint32_t supplementaryKeysyms = 0x0101'0000;
/// Without an answer to a ping there is no proof that the program has read our keys: give it this long more.
constexpr auto unansweredSettle = 150ms;
constexpr xcb_keycode_t leftShift = KEY_LEFTSHIFT + 8;
constexpr xcb_keycode_t leftControl = KEY_LEFTCTRL + 8;
/// Each borrowed key code carries two characters, the second with Shift.
constexpr int levels = 2;

using x11::reply;

bool isAnyOf(const std::optional<x11::WindowPing::Target>& target, std::initializer_list<const char*> programs)
{
    return target
        && std::ranges::any_of(programs, [&](const char* name) { return target->programNames.contains(name); });
}

/// In a browser's text area the Tab key moves the focus, and what we type next lands elsewhere.
bool tabMovesFocus(const std::optional<x11::WindowPing::Target>& target)
{
    return isAnyOf(target, {"chromium", "chromium-browser", "google-chrome", "firefox", "firefox-esr"});
}

/// Chromium drops a tab character that comes from a key, as it drops every control character; it takes one from its
/// input method only.
bool takesTabFromInputMethodOnly(const std::optional<x11::WindowPing::Target>& target)
{
    return isAnyOf(target, {"chromium", "chromium-browser", "google-chrome"});
}

/// LibreOffice holds back characters typed in a quick run, and takes a line break or a character beyond the Basic
/// Multilingual Plane at once, so that either overtakes the characters around it.
bool reordersQuickKeys(const std::optional<x11::WindowPing::Target>& target)
{
    return isAnyOf(target, {"libreoffice", "soffice"})
        || (target && std::ranges::any_of(target->programNames, [](const auto& name) {
               return name.startsWith("libreoffice");
           }));
}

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

std::optional<std::uint64_t> X11Keyboard::focusedWindow() const
{
    auto* const raw = m_connection.get();
    const auto focus = reply(xcb_get_input_focus_reply(raw, xcb_get_input_focus(raw), nullptr));
    // Without a focus window of its own, the keys go wherever the pointer is.
    if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return std::nullopt;
    // The server gives a closed window's id to a window of the next program that connects: its process tells the two
    // apart.
    const auto target = m_ping.focusedTarget();
    const std::uint64_t process = target && target->processID ? std::uint32_t(*target->processID) : 0;
    return process << 32 | focus->focus;
}

Task<> X11Keyboard::type(QString text, Typing typing)
{
    const x11::LayoutKeymap layout(m_connection);
    const auto returnKey = layout.find(x11::returnKeysym);
    const auto isReturn = [&](const x11::Stroke& stroke) { return returnKey && stroke.layoutKey == returnKey; };
    auto target = m_ping.focusedTarget();
    // Some toolkits name the ping among their protocols and never answer it: only an answer counts.
    if (target && target->answersPings)
        target->answersPings = co_await m_ping.ping(target->window, pingProbeLimit);
    // A program that answers no pings may read our keys late, and look up a key after we gave it another meaning.
    // Taking turns between two sets of key codes gives it the time of a whole batch more before a key changes.
    const auto sets = target && target->answersPings ? 1U : 2U;
    const auto spare = x11::CoreKeymap(m_connection).spareKeys();
    std::vector<std::vector<xcb_keycode_t>> keySets(sets);
    for (std::size_t index = 0; index < spare.size(); ++index)
        keySets[index * sets / spare.size()].push_back(spare[index]);
    auto keysyms = x11::keysymsOf(text);
    if (takesTabFromInputMethodOnly(target))
        keysyms = x11::enteredByCodePoint(keysyms, x11::tabKeysym, U'\t');
    else if (tabMovesFocus(target))
        std::ranges::replace(keysyms, x11::tabKeysym, x11::tabCharacterKeysym);
    // Return and Tab are keys rather than characters: on a key of their own, never with Shift, which turns them into
    // other commands.
    const auto lookup = typing == Typing::layoutKeys
        ? x11::LayoutLookup([&](std::uint32_t keysym) { return layout.find(keysym); })
        : x11::LayoutLookup([&](std::uint32_t keysym) {
              return keysym == x11::returnKeysym || keysym == x11::tabKeysym ? layout.find(keysym) : std::nullopt;
          });
    const auto batches = x11::planTyping(keysyms, lookup, static_cast<int>(keySets.back().size()) * levels);
    logger.debug("Typing {} characters in {} batches on {} spare keys, {}", static_cast<int>(text.size()),
        static_cast<int>(batches.size()), static_cast<int>(spare.size()),
        !target                    ? "with pauses"
            : target->answersPings ? "waiting on pings"
                                   : "waiting for it to sleep");

    // Caps Lock would turn what we type into capitals.
    const bool capsLock = layout.isCapsLockOn();
    if (capsLock)
        setCapsLock(false);
    x11::KeySymsTable table(m_connection, spare);
    bool borrowed = false;
    std::size_t set = 0;
    for (const auto& batch : batches) {
        if (!batch.borrowedKeysyms.empty()) {
            if (!table.isValid())
                throw Error("The keyboard's map could not be read, to type characters that its layout lacks.");
            // The program must have read what we typed on these key codes before they change, and have fetched
            // their new meaning before we press them.
            if (borrowed)
                co_await settle(target);
            set = (set + 1) % sets;
            table.lend(keySets[set], batch.borrowedKeysyms);
            borrowed = true;
            co_await settle(target);
        }
        // Such a key goes alone, once the program has taken everything before it, and it before what follows.
        const auto standsAlone = [&](const x11::Stroke& stroke) {
            return reordersQuickKeys(target)
                && (isReturn(stroke)
                    || (!stroke.layoutKey && batch.borrowedKeysyms.at(stroke.borrowedSlot) >= supplementaryKeysyms));
        };
        auto first = batch.strokes.begin();
        while (first != batch.strokes.end()) {
            auto last = std::find_if(first, batch.strokes.end(), standsAlone);
            if (last == first)
                ++last;
            if (first != batch.strokes.begin()) {
                co_await awaitIdle(target);
                // Writer finishes a line break on a timer of its own, asleep meanwhile.
                if (isReturn(*std::prev(first)))
                    co_await m_clock.sleep(lineBreakPause);
            }
            // It also holds back keys that come quicker than it takes them.
            typeStrokes({first, last}, keySets[set], reordersQuickKeys(target) ? quickKeyGap : 0ms);
            first = last;
        }
    }
    if (borrowed) {
        co_await settle(target);
        table.restore();
    }
    if (capsLock)
        setCapsLock(true);
    m_connection.flush();
}

void X11Keyboard::typeStrokes(const std::vector<x11::Stroke>& strokes, const std::vector<xcb_keycode_t>& borrowed,
    std::chrono::milliseconds gap) const
{
    // A key pressed in the same millisecond as it was let go looks like the key's own repetition to some programs,
    // which then drop the character or move it. So the server holds back each press of a key that was let go since
    // the last such pause, whatever else keeps it busy.
    std::vector<xcb_keycode_t> released;
    const auto press = [&](xcb_keycode_t key) {
        const bool again = std::ranges::find(released, key) != released.end();
        if (again)
            released.clear();
        send(XCB_KEY_PRESS, key, again ? std::max(repeatGap, gap) : gap);
    };
    const auto release = [&](xcb_keycode_t key) {
        send(XCB_KEY_RELEASE, key);
        released.push_back(key);
    };
    for (const auto& stroke : strokes) {
        const auto key = stroke.layoutKey ? stroke.layoutKey->keycode : borrowed.at(stroke.borrowedSlot / levels);
        const bool shifted = stroke.layoutKey ? stroke.layoutKey->shifted : stroke.borrowedSlot % levels == 1;
        if (stroke.control)
            press(leftControl);
        if (shifted)
            press(leftShift);
        press(key);
        release(key);
        if (shifted)
            release(leftShift);
        if (stroke.control)
            release(leftControl);
    }
    m_connection.flush();
}

void X11Keyboard::send(std::uint8_t type, xcb_keycode_t keycode, std::chrono::milliseconds delay) const
{
    xcb_test_fake_input(
        m_connection.get(), type, keycode, static_cast<std::uint32_t>(delay.count()), XCB_NONE, 0, 0, 0);
}
void X11Keyboard::setCapsLock(bool on) const
{
    xcb_xkb_latch_lock_state(
        m_connection.get(), XCB_XKB_ID_USE_CORE_KBD, XCB_MOD_MASK_LOCK, on ? XCB_MOD_MASK_LOCK : 0, 0, 0, 0, 0, 0);
}

Task<> X11Keyboard::awaitIdle(std::optional<x11::WindowPing::Target> target)
{
    m_connection.flush();
    if (target && target->processID) {
        auto asleep = *target;
        asleep.answersPings = false;
        if (co_await m_ping.settle(asleep, settleLimit))
            co_return;
    }
    co_await m_clock.sleep(idlePause);
}

Task<> X11Keyboard::settle(std::optional<x11::WindowPing::Target> target)
{
    m_connection.flush();
    m_connection.sync();
    const bool settled = target && co_await m_ping.settle(*target, settleLimit);
    if (target && !settled)
        logger.warning("The program in front did not take our keys in time; typing on.");
    // Only an answer to a ping is proof. A program that merely went to sleep gets a little longer.
    if (!settled || !target->answersPings)
        co_await m_clock.sleep(unansweredSettle);
}

} // namespace vocto
