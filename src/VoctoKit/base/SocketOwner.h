#pragma once

#include "VoctoKit/base/Clock.h"
#include "VoctoKit/base/Log.h"

#include <QHostAddress>
#include <QSocketNotifier>
#include <QTcpServer>

#include <memory>

#include <optional>

#include <sys/types.h>

namespace vocto {

/// One end of a TCP connection.
struct Endpoint {
    QHostAddress address;
    quint16 port = 0;
};

/// The user who owns the TCP socket that is bound to `local` and connected to `remote`, asked of the kernel for
/// that one socket. None when no such socket is listed, say because its process has closed it meanwhile. Throws
/// `SocketOwnerError` when the kernel cannot be asked, as when this process has no descriptor left.
std::optional<uid_t> tcpSocketOwner(const Endpoint& local, const Endpoint& remote);

/// The user who owns the TCP socket that listens on `local`; none when nothing listens there.
std::optional<uid_t> tcpListenerOwner(const Endpoint& local);

class SocketOwnerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The same lookup in the text of one table, /proc/net/tcp (IPv4) or /proc/net/tcp6 (IPv6), which serves where the
/// kernel cannot be asked for one socket.
std::optional<uid_t> findSocketOwner(const QByteArray& table, const Endpoint& local, const Endpoint& remote);

/// A TCP server on a loopback address that hands on only the connections of processes of the user who runs this
/// program, and drops every other connection before a byte of it is read. Any user of the machine can connect to
/// a loopback port; only the owner check tells them apart. It accepts connections itself: when one cannot be
/// accepted, say because the process has no descriptor left, it stops and tries again after `acceptRetry`, while the
/// connections wait in the system's queue. (The base server takes such a failure for a passing one and, after its
/// first connection, tries again at once for as long as it lasts.)
class OwnUserServer : public QTcpServer {
public:
    static constexpr Duration acceptRetry = 1s;

    OwnUserServer(const char* logCategory, Clock& clock, QObject* parent = nullptr);
    ~OwnUserServer() override;

    bool listen(const QHostAddress& address, quint16 port = 0);
    void close();
    QTcpSocket* nextPendingConnection() override;

protected:
    void incomingConnection(qintptr descriptor) override;
    /// Called for each connection of this user before the server announces it.
    virtual void admit(QTcpSocket* socket);

private:
    void acceptWaiting();
    void setWaiting(bool isWaiting);

    Logger m_log;
    Clock& m_clock;
    std::unique_ptr<QSocketNotifier> m_waiting;
    Timer m_retry;
    bool m_isFailing = false;
};

} // namespace vocto
