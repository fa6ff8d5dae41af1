#pragma once

#include "VoctoDesktop/KeyboardOutput.h"
#include "VoctoDesktop/x11/Connection.h"
#include "VoctoDesktop/x11/TypingPlan.h"
#include "VoctoDesktop/x11/WindowPing.h"

namespace vocto {

/// Keys pressed through XTest. A character that the layout lacks is typed on a spare key code that we map to it for
/// the while, and the map is put back afterwards.
class X11Keyboard final : public KeyboardOutput {
public:
    X11Keyboard(x11::Connection& connection, Clock& clock);

    Task<> awaitRelease(std::vector<int> evdevCodes) override;
    void liftModifiers() override;
    void press(KeyCombination combination) override;
    Task<> type(QString text, Typing typing) override;
    std::optional<std::uint64_t> focusedWindow() const override;

private:
    /// The server holds the event back for the delay, and this connection's requests after it.
    void send(std::uint8_t type, xcb_keycode_t keycode, std::chrono::milliseconds delay = {}) const;
    /// Each press waits the gap at least.
    void typeStrokes(const std::vector<x11::Stroke>& strokes, const std::vector<xcb_keycode_t>& borrowed,
        std::chrono::milliseconds gap) const;
    void setCapsLock(bool on) const;
    /// Waits until the program in front has read what we typed, before its keys' meaning changes.
    Task<> settle(std::optional<x11::WindowPing::Target> target);
    /// Waits until the program in front has done everything that our keys so far set going, as far as can be seen.
    Task<> awaitIdle(std::optional<x11::WindowPing::Target> target);
    bool isDown(const std::vector<xcb_keycode_t>& keys) const;

    x11::Connection& m_connection;
    Clock& m_clock;
    x11::WindowPing m_ping;
};

} // namespace vocto
