#include "support/LoopbackBrowser.h"

#include "support/Testing.h"

#include <QTcpSocket>

namespace vocto {

QByteArray exchange(quint16 port, const QByteArray& request)
{
    QTcpSocket socket;
    QByteArray answer;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { answer += socket.readAll(); });
    QObject::connect(&socket, &QTcpSocket::connected, [&] { socket.write(request); });
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!eventually([&] { return socket.state() == QAbstractSocket::UnconnectedState; }))
        ADD_FAILURE() << "the connection was never closed";
    return answer + socket.readAll();
}

} // namespace vocto
