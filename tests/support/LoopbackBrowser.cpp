#include "support/LoopbackBrowser.h"

#include "support/Testing.h"

#include <QRegularExpression>
#include <QTcpSocket>

#include <chrono>

namespace vocto {

namespace {

/// Whether the bytes hold a whole answer: its head, and as much body as the head announces.
bool isComplete(const QByteArray& received)
{
    const auto headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return false;
    static const QRegularExpression length("content-length:\\s*(\\d+)", QRegularExpression::CaseInsensitiveOption);
    const auto match = length.match(QString::fromLatin1(received.left(headEnd)));
    return received.size() >= headEnd + 4 + (match.hasMatch() ? match.captured(1).toInt() : 0);
}

} // namespace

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

QByteArray answerTo(quint16 port, const QByteArray& request)
{
    QTcpSocket socket;
    QByteArray received;
    QObject::connect(&socket, &QTcpSocket::connected, [&] { socket.write(request); });
    socket.connectToHost(QHostAddress::LocalHost, port);
    // The limit only bounds a hang: a loaded machine may take long to answer.
    EXPECT_TRUE(eventually(
        [&] {
            received += socket.readAll();
            return isComplete(received) || socket.state() == QAbstractSocket::UnconnectedState;
        },
        std::chrono::minutes(5)))
        << "no whole answer from port " << port;
    return received;
}

} // namespace vocto
