#include "VoctoDesktop/x11/WindowPing.h"

namespace vocto::x11 {

WindowPing::WindowPing(Connection& connection, Clock& clock)
    : m_connection(connection)
    , m_clock(clock)
    , m_protocols(connection.atom("WM_PROTOCOLS"))
    , m_ping(connection.atom("_NET_WM_PING"))
{
    // Answers come to the root window.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection.get(), m_connection.root(), XCB_CW_EVENT_MASK, &mask);
    m_connection.flush();
}

std::optional<xcb_window_t> WindowPing::focusedTarget() const
{
    auto* const raw = m_connection.get();
    const auto focus = reply(xcb_get_input_focus_reply(raw, xcb_get_input_focus(raw), nullptr));
    if (!focus)
        return std::nullopt;
    // The focus may lie on a child of the program's top-level window; the window manager's frame lies above it.
    for (auto window = focus->focus;
        window != XCB_NONE && window != XCB_INPUT_FOCUS_POINTER_ROOT && window != m_connection.root();) {
        if (answersPings(window))
            return window;
        const auto tree = reply(xcb_query_tree_reply(raw, xcb_query_tree(raw, window), nullptr));
        if (!tree)
            break;
        window = tree->parent;
    }
    return std::nullopt;
}

bool WindowPing::answersPings(xcb_window_t window) const
{
    auto* const raw = m_connection.get();
    const auto property = reply(
        xcb_get_property_reply(raw, xcb_get_property(raw, 0, window, m_protocols, XCB_ATOM_ATOM, 0, 64), nullptr));
    if (!property || property->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(property.get()));
    const auto count = xcb_get_property_value_length(property.get()) / 4;
    return std::find(atoms, atoms + count, m_ping) != atoms + count;
}

Task<bool> WindowPing::ping(xcb_window_t window, Duration limit)
{
    const auto serial = ++m_serial;
    const Promise<> answered;
    const auto subscription = m_connection.subscribe([&, answered](const xcb_generic_event_t& event) {
        if ((event.response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return;
        const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
        if (message.type == m_protocols && message.data.data32[0] == m_ping && message.data.data32[1] == serial)
            answered.resolve();
    });
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = m_protocols;
    message.data.data32[0] = m_ping;
    message.data.data32[1] = serial;
    message.data.data32[2] = window;
    xcb_send_event(m_connection.get(), 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    m_connection.flush();
    try {
        co_await m_clock.withTimeout(limit, answered.task());
        co_return true;
    } catch (const TimedOut&) {
        co_return false;
    }
}

} // namespace vocto::x11
