#include "VoctoKit/account/LoopbackListener.h"

#include "VoctoKit/base/Text.h"

#include <QLocale>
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

QByteArray LoopbackListener::messagePage(
    const QByteArray& status, const QString& heading, const QString& message, bool closes)
{
    // The colours of the application's window; the muted text keeps at least 4.5:1 on its card in both schemes.
    static constexpr auto style = R"(:root{color-scheme:light dark;--paper:#faf6f0;--card:#fffdfa;--ink:#2a231f;)"
                                  R"(--muted:#665a50;--border:#e2d8ca}@media (prefers-color-scheme:dark){:root{)"
                                  R"(--paper:#1d1917;--card:#27221f;--ink:#f4ede6;--muted:#bdb0a4;--border:#3b332e}})"
                                  R"(body{margin:0;min-height:100vh;display:flex;align-items:center;)"
                                  R"(justify-content:center;background:var(--paper);color:var(--ink);)"
                                  R"(font:16px/1.55 "Plus Jakarta Sans",Inter,system-ui,sans-serif})"
                                  R"(main{max-width:30em;margin:2em;padding:2em 2.25em;background:var(--card);)"
                                  R"(border:1px solid var(--border);border-radius:14px;)"
                                  R"(box-shadow:0 8px 30px rgba(0,0,0,.08)}h1{margin:0 0 .6em;font-size:1.6em;)"
                                  R"(line-height:1.25}p{margin:.8em 0;color:var(--muted)})";
    const auto html = QString(R"(<!DOCTYPE html>
<html lang="%1"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width,initial-scale=1">
<title>Vocto</title><style>%2</style></head>
<body><main><h1>%3</h1><p>%4</p></main>%5</body></html>
)")
                          .arg(QLocale().bcp47Name(), style, heading.toHtmlEscaped(), message.toHtmlEscaped(),
                              closes ? "<script>window.close()</script>" : "");
    return page(status, html.toUtf8());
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
