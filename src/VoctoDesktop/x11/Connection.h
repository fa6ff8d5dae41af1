#pragma once

#include <QObject>

#include <xcb/xcb.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class QSocketNotifier;

namespace vocto::x11 {

/// Our own connection to the X server, served by the main event loop. Qt keeps a connection of its own.
class Connection final : public QObject {
public:
    using Handler = std::function<void(const xcb_generic_event_t& event)>;
    /// Handing an event on stops when it is reset or destroyed.
    using Subscription = std::shared_ptr<Handler>;

    /// The display that DISPLAY names; throws Error when there is none.
    Connection();
    ~Connection() override;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    xcb_connection_t* get() const { return m_connection; }
    xcb_window_t root() const { return m_screen->root; }
    int screenNumber() const { return m_screenNumber; }

    xcb_atom_t atom(const char* name) const;
    /// The major opcode of an extension, or none when the server lacks it.
    std::optional<std::uint8_t> extensionOpcode(const char* name) const;

    /// Every event that arrives is handed to the handler while the subscription lives.
    [[nodiscard]] Subscription subscribe(Handler handler);

    /// The source indication of a request to the window manager from an ordinary application.
    static constexpr std::uint32_t fromApplication = 1;
    /// Asks the window manager to change a mapped window, as the window-manager hints prescribe: a client message of
    /// that type to the root window, its data the request's words (the source indication among them).
    void askWindowManager(xcb_window_t window, xcb_atom_t type, std::initializer_list<std::uint32_t> data) const;

    /// The error code of a checked request, or none when it succeeded.
    std::optional<std::uint8_t> errorOf(xcb_void_cookie_t cookie) const;
    void flush() const { xcb_flush(m_connection); }
    /// Returns once the server has handled every request sent so far.
    void sync() const;

private:
    void dispatch(bool readSocket);

    xcb_connection_t* m_connection = nullptr;
    xcb_screen_t* m_screen = nullptr;
    int m_screenNumber = 0;
    QSocketNotifier* m_notifier = nullptr;
    std::vector<std::weak_ptr<Handler>> m_handlers;
};

/// A reply that frees itself.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T* pointer)
{
    return Reply<T>(pointer, &std::free);
}

} // namespace vocto::x11
