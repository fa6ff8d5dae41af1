#pragma once

#include <QHostAddress>

#include <optional>

#include <sys/types.h>

namespace vocto::local {

/// One end of a TCP connection.
struct Endpoint {
    QHostAddress address;
    quint16 port = 0;
};

/// The user who owns the TCP socket that is bound to `local` and connected to `remote`, from the kernel's socket
/// tables. None when no such socket is listed, say because its process has closed it meanwhile.
std::optional<uid_t> tcpSocketOwner(const Endpoint& local, const Endpoint& remote);

/// The same lookup in the text of one table, /proc/net/tcp (IPv4) or /proc/net/tcp6 (IPv6).
std::optional<uid_t> findSocketOwner(const QByteArray& table, const Endpoint& local, const Endpoint& remote);

} // namespace vocto::local
