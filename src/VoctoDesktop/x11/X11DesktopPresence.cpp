#include "VoctoDesktop/x11/X11DesktopPresence.h"

#include <QEvent>
#include <QPointer>
#include <QWindow>

namespace vocto {

namespace {

constexpr std::uint32_t everyDesktop = 0xFFFFFFFF;

/// Asks once the window manager has taken the window: until then a request is lost, and the property that stood in
/// for it may be dropped with the window's previous showing.
class OnExposure final : public QObject {
public:
    OnExposure(QWindow& window, std::function<void()> ask)
        : QObject(&window)
        , m_window(window)
        , m_ask(std::move(ask))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && m_window.isExposed()) {
            m_window.removeEventFilter(this);
            m_ask();
            deleteLater();
        }
        return false;
    }

private:
    QWindow& m_window;
    std::function<void()> m_ask;
};

} // namespace

void X11DesktopPresence::showOnEveryDesktop(QWindow& window)
{
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto desktop = m_connection.atom("_NET_WM_DESKTOP");
    // The window manager reads the property when it takes the window, and takes a request once it has.
    xcb_change_property(
        m_connection.get(), XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32, 1, &everyDesktop);
    m_connection.flush();
    const auto ask = [this, id, desktop] {
        constexpr std::uint32_t fromApplication = 1;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = desktop;
        message.data.data32[0] = everyDesktop;
        message.data.data32[1] = fromApplication;
        xcb_send_event(m_connection.get(), 0, m_connection.root(),
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char*>(&message));
        m_connection.flush();
    };
    // A window that was just hidden may still count as exposed until the window manager's answer comes.
    if (window.isVisible() && window.isExposed())
        ask();
    else
        new OnExposure(window, ask);
}

} // namespace vocto
