#pragma once

#include "VoctoDesktop/HotkeyListener.h"
#include "VoctoDesktop/x11/Connection.h"

namespace vocto {

/// A passive key grab for a combination; XInput2 raw events for a modifier key, which must not be taken away.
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

    x11::Connection* m_connection;
    x11::Connection::Subscription m_subscription;
    std::optional<std::uint8_t> m_inputOpcode;
    Source m_source = Source::none;
    xcb_keycode_t m_keycode = 0;
    std::vector<std::uint16_t> m_grabbedMasks;
};

} // namespace vocto
