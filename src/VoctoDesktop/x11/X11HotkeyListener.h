#pragma once

#include "VoctoDesktop/HotkeyListener.h"
#include "VoctoDesktop/x11/Connection.h"

#include <QTimer>

namespace vocto {

/// A passive key grab for a combination; XInput2 raw events for a modifier key, which must not be taken away.
///
/// A modifier key that the program in front sees go down and up by itself may do something there: a lone Alt opens the
/// menu bar. So a key without any meaning goes down and up while it is held. And where the layout makes the key the
/// one that types the third characters of the keys (AltGr: @ { } €), it counts only when it is held alone for a moment.
class X11HotkeyListener final : public HotkeyListener {
public:
    /// Without a connection there is nothing to listen to: every attempt says so.
    explicit X11HotkeyListener(x11::Connection* connection);
    ~X11HotkeyListener() override;

    Outcome listen(KeyCombination combination) override;
    Outcome watchModifierKey(int evdevCode) override;
    void stop() override;

private:
    enum class Source { none, grab, rawEvents };

    std::optional<Outcome> unavailability() const;
    void handle(const xcb_generic_event_t& event);
    void handleRaw(const xcb_generic_event_t& event);
    void selectRawEvents(bool on);
    void modifierPressed();
    void modifierReleased();
    /// Presses and lets go of a key code without any keysym, which no program takes for anything.
    void tapMeaninglessKey();

    x11::Connection* m_connection;
    x11::Connection::Subscription m_subscription;
    std::optional<std::uint8_t> m_inputOpcode;
    Source m_source = Source::none;
    xcb_keycode_t m_keycode = 0;
    std::vector<std::uint16_t> m_grabbedMasks;
    /// The key code that we tap while the modifier is held; its own raw events are ours.
    std::optional<xcb_keycode_t> m_meaninglessKey;
    /// Runs while an AltGr goes down and no other key followed yet.
    QTimer m_aloneTimer;
    /// The modifier was used with another key: its release is no hotkey's.
    bool m_usedWithAnotherKey = false;
    bool m_modifierHeld = false;
};

} // namespace vocto
