#include "VoctoKit/account/LoopbackListener.h"

#include "VoctoKit/base/Text.h"

#include <QRegularExpression>
#include <QTcpSocket>

namespace vocto {

LoopbackListener::LoopbackListener(Responder responder, Clock& clock)
    : m_responder(std::move(responder))
    , m_clock(clock)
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
        m_requestDeadlines.insert(connection, m_clock.after(requestLimit, [connection] { connection->abort(); }));
        connect(connection, &QTcpSocket::disconnected, this, [this, connection] {
            m_requestDeadlines.remove(connection);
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
    m_requestDeadlines.remove(connection);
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

QByteArray LoopbackListener::page(const QByteArray& status, const QByteArray& body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
}

const QByteArray LoopbackListener::notFound =
    "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

std::optional<QString> LoopbackListener::queryOf(const QString& request, const QString& path)
{
    const auto start = request.indexOf(path + '?');
    if (start < 0)
        return std::nullopt;
    const auto queryStart = start + path.size() + 1;
    const auto end = request.indexOf(' ', queryStart);
    return end < 0 ? std::nullopt : std::optional(request.mid(queryStart, end - queryStart));
}

namespace {

/// The text itself when an escape is malformed or the bytes are no UTF-8.
QString percentDecoded(const QString& text)
{
    static const QRegularExpression malformed("%(?![0-9A-Fa-f]{2})");
    if (text.contains(malformed))
        return text;
    return text::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8())).value_or(text);
}

} // namespace

QMap<QString, QString> parseQueryString(const QString& query)
{
    QMap<QString, QString> pairs;
    for (const auto& piece : query.split('&', Qt::SkipEmptyParts)) {
        const auto separator = piece.indexOf('=');
        if (separator <= 0 || separator == piece.size() - 1)
            continue;
        pairs.insert(percentDecoded(piece.left(separator)), percentDecoded(piece.mid(separator + 1)));
    }
    return pairs;
}

} // namespace vocto
