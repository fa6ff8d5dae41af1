#include "server/LoopbackListener.h"

#include "server/Http.h"
#include "server/RequestStart.h"
#include "server/SocketOwner.h"

#include "VoctoKit/base/Log.h"

#include <QTcpSocket>

#include <unistd.h>

namespace vocto::local {

namespace {

const Logger log("local-service");

/// Answers a connection whose first bytes are no HTTP request, which the server would drop without a word. It looks
/// at the first request line only: later bytes may be a body that arrives in pieces. It sees each piece before the
/// server reads it.
void refuseMalformedStart(QTcpSocket* socket)
{
    auto watch = std::make_shared<QMetaObject::Connection>();
    auto start = std::make_shared<QByteArray>();
    *watch = QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, watch, start] {
        *start += socket->peek(socket->bytesAvailable());
        const auto refusal = refusalOfRequestStart(*start);
        if (!refusal && !start->contains("\r\n"))
            return;
        QObject::disconnect(*watch);
        if (refusal) {
            socket->write(
                ApiError(*refusal, "malformed_request", "This is not an HTTP/1.1 request.").reply().serialize());
            socket->readAll();
            socket->disconnectFromHost();
        }
    });
}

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
    // Ahead of the server's own reading, which starts once the server takes the connection.
    refuseMalformedStart(socket);
    // The server announces the connection itself once this returns.
    addPendingConnection(socket);
}

} // namespace vocto::local
