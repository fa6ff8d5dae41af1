#pragma once

#include "VoctoDesktop/Clipboard.h"

#include <QByteArray>
#include <QSocketNotifier>

#include <map>
#include <memory>

struct wl_display;
struct wl_proxy;

namespace vocto {

/// The clipboard owned through the compositor's data-control protocol, from a connection of our own that has no
/// window: native and X programs alike paste it, whatever has the focus.
class DataControlClipboard final : public Clipboard {
public:
    /// None when the compositor does not offer the protocol.
    static std::unique_ptr<DataControlClipboard> connect();
    ~DataControlClipboard() override;

    void setText(const QString& text) override;
    /// Whether the compositor still holds our text, for both the clipboard and the selection where it has one.
    bool ownsSelection() const { return !m_sources.empty(); }

private:
    struct Connection;

    explicit DataControlClipboard(std::unique_ptr<Connection> connection);
    void attach(std::unique_ptr<Connection> connection);
    /// Reads what the compositor sent; a broken connection is dropped, and the next text makes a new one.
    void dispatch();
    wl_proxy* offer(const QByteArray& text);
    void serve(wl_proxy* source, const char* mimeType, int fd);
    void cancel(wl_proxy* source);

    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<QSocketNotifier> m_notifier;
    /// The text that each of our sources serves, until the compositor cancels it.
    std::map<wl_proxy*, QByteArray> m_sources;
};

} // namespace vocto
