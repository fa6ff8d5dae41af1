#include "VoctoDesktop/x11/WindowPing.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

namespace vocto::x11 {

WindowPing::WindowPing(Connection& connection, Clock& clock)
    : m_connection(connection)
    , m_clock(clock)
    , m_protocols(connection.atom("WM_PROTOCOLS"))
    , m_ping(connection.atom("_NET_WM_PING"))
    , m_processID(connection.atom("_NET_WM_PID"))
{
    // Answers come to the root window, under one of two masks: Qt sends its own for structure changes of the root
    // itself, most others for those of its children.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection.get(), m_connection.root(), XCB_CW_EVENT_MASK, &mask);
    m_connection.flush();
}

std::optional<WindowPing::Target> WindowPing::focusedTarget() const
{
    auto* const raw = m_connection.get();
    const auto focus = reply(xcb_get_input_focus_reply(raw, xcb_get_input_focus(raw), nullptr));
    if (!focus)
        return std::nullopt;
    // The focus may lie on a child of the program's top-level window; the window manager's frame lies above it.
    for (auto window = focus->focus;
        window != XCB_NONE && window != XCB_INPUT_FOCUS_POINTER_ROOT && window != m_connection.root();) {
        if (auto target = targetOf(window))
            return target;
        const auto tree = reply(xcb_query_tree_reply(raw, xcb_query_tree(raw, window), nullptr));
        if (!tree)
            break;
        window = tree->parent;
    }
    return std::nullopt;
}

std::optional<WindowPing::Target> WindowPing::targetOf(xcb_window_t window) const
{
    Target target{window, false, localProcessOf(window), programNamesOf(window)};
    auto* const raw = m_connection.get();
    const auto property = reply(
        xcb_get_property_reply(raw, xcb_get_property(raw, 0, window, m_protocols, XCB_ATOM_ATOM, 0, 64), nullptr));
    if (property && property->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(property.get()));
        const auto count = xcb_get_property_value_length(property.get()) / 4;
        target.answersPings = std::find(atoms, atoms + count, m_ping) != atoms + count;
    }
    if (!target.answersPings && !target.processID)
        return std::nullopt;
    return target;
}

std::optional<int> WindowPing::localProcessOf(xcb_window_t window) const
{
    auto* const raw = m_connection.get();
    const auto machine = reply(xcb_get_property_reply(
        raw, xcb_get_property(raw, 0, window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 0, 64), nullptr));
    const auto pid = reply(
        xcb_get_property_reply(raw, xcb_get_property(raw, 0, window, m_processID, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!machine || !pid || pid->format != 32 || xcb_get_property_value_length(pid.get()) != 4)
        return std::nullopt;
    const QByteArray host(
        static_cast<const char*>(xcb_get_property_value(machine.get())), xcb_get_property_value_length(machine.get()));
    // A process ID means nothing on another machine.
    if (QString::fromLatin1(host) != QSysInfo::machineHostName())
        return std::nullopt;
    return static_cast<int>(*static_cast<const std::uint32_t*>(xcb_get_property_value(pid.get())));
}

QByteArrayList WindowPing::programNamesOf(xcb_window_t window) const
{
    auto* const raw = m_connection.get();
    const auto property = reply(xcb_get_property_reply(
        raw, xcb_get_property(raw, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr));
    if (!property || property->format != 8)
        return {};
    // Each name ends in a zero.
    const QByteArray names(static_cast<const char*>(xcb_get_property_value(property.get())),
        xcb_get_property_value_length(property.get()));
    auto result = names.toLower().split('\0');
    result.removeAll(QByteArray());
    return result;
}

Task<bool> WindowPing::settle(Target target, Duration limit)
{
    if (target.answersPings)
        co_return co_await ping(target.window, limit);
    if (target.processID)
        co_return co_await awaitSleep(*target.processID, limit);
    co_return false;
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

namespace {

/// Whether any thread of the process is running or waiting to run: woken by the events that the server wrote to it.
bool isBusy(int processID)
{
    const QDir threads(QString("/proc/%1/task").arg(processID));
    for (const auto& thread : threads.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(threads.filePath(thread + "/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // The state follows the command name, which may hold spaces but ends with the last parenthesis.
        const auto line = stat.readAll();
        const auto end = line.lastIndexOf(')');
        if (end >= 0 && end + 2 < line.size() && line[end + 2] == 'R')
            return true;
    }
    return false;
}

} // namespace

Task<bool> WindowPing::awaitSleep(int processID, Duration limit)
{
    // The server has written our events to the program by the time it answers us: a program that sleeps again
    // after that has read them. But it also sleeps while it waits for the server's answer to a request of its own,
    // such as for the new keymap. So it must stay asleep across a further round trip, which answers that request.
    constexpr Duration look{4};
    const auto start = m_clock.monotonic();
    int quietLooks = 0;
    m_connection.sync();
    while (quietLooks < 3) {
        if (m_clock.monotonic() - start > limit)
            co_return false;
        if (quietLooks == 2)
            m_connection.sync();
        co_await m_clock.sleep(look);
        quietLooks = isBusy(processID) ? 0 : quietLooks + 1;
    }
    co_return true;
}

} // namespace vocto::x11
