#include "VoctoKit/account/LoopbackListener.h"

#include <QTcpSocket>

namespace vocto {

LoopbackListener::LoopbackListener(Responder responder)
    : m_responder(std::move(responder))
{
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackListener::accept);
}

bool LoopbackListener::listen()
{
    return m_server.listen(QHostAddress::LocalHost);
}

void LoopbackListener::finish()
{
    m_isFinished = true;
    m_server.close();
    deleteWhenIdle();
}

void LoopbackListener::accept()
{
    while (auto* connection = m_server.nextPendingConnection()) {
        connection->setParent(this);
        connect(connection, &QTcpSocket::readyRead, this, [this, connection] { readFrom(connection); });
        ++m_openConnections;
        connect(connection, &QTcpSocket::disconnected, this, [this, connection] {
            connection->deleteLater();
            --m_openConnections;
            deleteWhenIdle();
        });
    }
}

void LoopbackListener::readFrom(QTcpSocket* connection)
{
    if (connection->property("answered").toBool())
        return;
    // The request line is all that is judged; a browser sends it at once.
    const auto head = connection->peek(headLimit);
    if (head.contains("\r\n") || head.size() >= headLimit)
        answer(connection);
}

void LoopbackListener::answer(QTcpSocket* connection)
{
    connection->setProperty("answered", true);
    const auto request = connection->read(headLimit);
    if (const auto reply = m_responder(request))
        connection->write(*reply);
    connection->disconnectFromHost();
}

void LoopbackListener::deleteWhenIdle()
{
    if (m_isFinished && m_openConnections == 0)
        deleteLater();
}

} // namespace vocto
