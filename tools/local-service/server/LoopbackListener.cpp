#include "server/LoopbackListener.h"

#include "server/Http.h"
#include "server/RequestStart.h"

#include "VoctoKit/base/Log.h"

#include <QTcpSocket>


namespace vocto::local {

namespace {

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

LoopbackListener::LoopbackListener(QObject* parent)
    : OwnUserServer("local-service", parent)
{
}

void LoopbackListener::admit(QTcpSocket* socket)
{
    // Ahead of the server's own reading, which starts once the server takes the connection.
    refuseMalformedStart(socket);
}

} // namespace vocto::local
