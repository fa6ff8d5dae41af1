#include "VoctoDesktop/x11/Connection.h"

#include "VoctoKit/base/Error.h"
#include "VoctoKit/base/Log.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace vocto::x11 {

namespace {

const Logger logger{"x11"};

} // namespace

Connection::Connection()
{
    m_connection = xcb_connect(nullptr, &m_screenNumber);
    if (xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        throw Error("There is no X display to connect to.");
    }
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int index = 0; index < m_screenNumber && screens.rem > 0; ++index)
        xcb_screen_next(&screens);
    m_screen = screens.data;

    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { dispatch(true); });
    // A reply that we waited for may have brought events along, which the socket will not announce again.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { dispatch(false); });
}

Connection::~Connection()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

xcb_atom_t Connection::atom(const char* name) const
{
    const auto answer =
        reply(xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr));
    return answer ? answer->atom : XCB_ATOM_NONE;
}

void Connection::askWindowManager(xcb_window_t window, xcb_atom_t type, std::initializer_list<std::uint32_t> data) const
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy_n(data.begin(), std::min(data.size(), std::size(message.data.data32)), message.data.data32);
    xcb_send_event(m_connection, 0, root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&message));
    flush();
}

std::optional<std::uint8_t> Connection::extensionOpcode(const char* name) const
{
    const auto answer = reply(
        xcb_query_extension_reply(m_connection, xcb_query_extension(m_connection, std::strlen(name), name), nullptr));
    if (!answer || !answer->present)
        return std::nullopt;
    return answer->major_opcode;
}

Connection::Subscription Connection::subscribe(Handler handler)
{
    auto subscription = std::make_shared<Handler>(std::move(handler));
    m_handlers.push_back(subscription);
    return subscription;
}

std::optional<std::uint8_t> Connection::errorOf(xcb_void_cookie_t cookie) const
{
    const auto error = reply(xcb_request_check(m_connection, cookie));
    if (!error)
        return std::nullopt;
    return error->error_code;
}

void Connection::sync() const
{
    reply(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

void Connection::dispatch(bool readSocket)
{
    if (xcb_connection_has_error(m_connection)) {
        if (m_notifier->isEnabled())
            logger.error("The connection to the X server broke.");
        m_notifier->setEnabled(false);
        return;
    }
    while (const auto event =
               reply(readSocket ? xcb_poll_for_event(m_connection) : xcb_poll_for_queued_event(m_connection))) {
        std::erase_if(m_handlers, [](const auto& handler) { return handler.expired(); });
        // A handler may subscribe or unsubscribe: walk a copy.
        const auto handlers = m_handlers;
        for (const auto& weak : handlers)
            if (const auto handler = weak.lock())
                (*handler)(*event);
    }
}

} // namespace vocto::x11
