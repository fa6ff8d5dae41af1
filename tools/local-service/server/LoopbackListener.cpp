#include "server/LoopbackListener.h"

#include "server/SocketOwner.h"

#include "VoctoKit/base/Log.h"

#include <QTcpSocket>

#include <unistd.h>

namespace vocto::local {

namespace {

const Logger log("local-service");

} // namespace

void LoopbackListener::incomingConnection(qintptr descriptor)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        ::close(static_cast<int>(descriptor));
        socket->deleteLater();
        return;
    }
    // Seen from the peer, its own end is our peer address and its far end is our local address.
    const auto owner =
        tcpSocketOwner({socket->peerAddress(), socket->peerPort()}, {socket->localAddress(), socket->localPort()});
    if (!socket->peerAddress().isLoopback() || owner != getuid()) {
        log.warning("Refused a connection from port {} of another user", socket->peerPort());
        socket->abort();
        socket->deleteLater();
        return;
    }
    // The server announces the connection itself once this returns.
    addPendingConnection(socket);
}

} // namespace vocto::local
