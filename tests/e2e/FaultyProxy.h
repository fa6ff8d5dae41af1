#pragma once

#include <QByteArray>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace vocto::e2e {

/// A TCP proxy on loopback in front of the local service, on a thread of its own, that passes every byte on until the
/// test tells it to misbehave: to hold the bytes of both directions for a while, to cut every open connection, or to
/// put random bytes in place of the service's next answer on each open connection.
///
///     FaultyProxy proxy(servicePort(), seed);
///     ...start Vocto with VOCTO_API_ORIGIN=proxy.origin()...
///     proxy.hold(2s);
///
/// The service answers only requests that name its own address, so the proxy puts that in the Host line of each
/// request head; all else passes unchanged, a web socket's frames too.
class FaultyProxy {
public:
    FaultyProxy(quint16 servicePort, std::uint32_t seed);
    ~FaultyProxy();
    FaultyProxy(const FaultyProxy&) = delete;
    FaultyProxy& operator=(const FaultyProxy&) = delete;

    bool isListening() const { return m_origin.isValid(); }
    /// "http://127.0.0.1:PORT"
    QUrl origin() const { return m_origin; }
    /// How many connections have come in so far.
    int connectionCount() const { return m_connections; }
    /// Everything that Vocto sent so far: request heads and bodies as they came, and the payloads of its web socket
    /// frames unmasked.
    QByteArray sentByVocto() const;

    /// Any thread may call these; they take effect on the proxy's thread, in the order called.
    /// Keeps what either side sends, ends of connections included, and passes it all on once `duration` is over.
    void hold(std::chrono::milliseconds duration);
    /// Ends every open connection at once, with what was held in it.
    void cut();
    /// Puts random bytes of the same length in place of what the service sends next on each open connection.
    void garble();

private:
    class Link;
    class Relay;

    mutable std::mutex m_mutex;
    QByteArray m_sent;
    std::condition_variable m_wake;
    bool m_stopped = false;
    std::atomic<int> m_connections = 0;
    QThread m_thread;
    Relay* m_relay = nullptr;
    QUrl m_origin;
};

} // namespace vocto::e2e
