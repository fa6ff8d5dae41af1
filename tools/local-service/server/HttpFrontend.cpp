#include "server/HttpFrontend.h"

#include "server/LoopbackListener.h"

#include <QHttpServerRequest>
#include <QTcpSocket>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QHttpHeaders>
#include <QHttpServerWebSocketUpgradeResponse>
#endif

namespace vocto::local {

namespace {

Method methodOf(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return Method::get;
    case QHttpServerRequest::Method::Post:
        return Method::post;
    case QHttpServerRequest::Method::Patch:
        return Method::patch;
    case QHttpServerRequest::Method::Delete:
        return Method::del;
    default:
        return Method::other;
    }
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

QList<QPair<QByteArray, QByteArray>> headersOf(const QHttpServerRequest& request)
{
    const auto& headers = request.headers();
    QList<QPair<QByteArray, QByteArray>> pairs;
    pairs.reserve(headers.size());
    for (qsizetype index = 0; index < headers.size(); ++index)
        pairs.append({QByteArray(headers.nameAt(index)), headers.valueAt(index).toByteArray()});
    return pairs;
}

void send(const Reply& reply, QHttpServerResponder& responder)
{
    QHttpHeaders headers;
    if (!reply.contentType.isEmpty())
        headers.append(QHttpHeaders::WellKnownHeader::ContentType, reply.contentType);
    for (const auto& [name, value] : reply.headers)
        headers.append(name, value);
    headers.append(QHttpHeaders::WellKnownHeader::CacheControl, "no-store");
    responder.write(reply.body, headers, static_cast<QHttpServerResponder::StatusCode>(reply.status));
}

Task<> answer(const Router* router, Request request, QHttpServerResponder responder)
{
    send(co_await router->dispatch(std::move(request)), responder);
}

#else

QList<QPair<QByteArray, QByteArray>> headersOf(const QHttpServerRequest& request)
{
    return request.headers();
}

/// Counts the answers being worked out for a connection, which is not idle meanwhile.
void addPending(QTcpSocket* socket, int change)
{
    socket->setProperty(
        LoopbackListener::busyProperty, socket->property(LoopbackListener::busyProperty).toInt() + change);
}

Task<> answer(const Router* router, Request request, QPointer<QTcpSocket> socket)
{
    addPending(socket, 1);
    const auto reply = co_await router->dispatch(std::move(request));
    if (socket) {
        addPending(socket, -1);
        socket->write(reply.serialize());
    }
}

#endif

Request copyOf(const QHttpServerRequest& request)
{
    return {methodOf(request.method()), request.url().path(), request.query(), headersOf(request), request.body(), {},
        std::nullopt};
}

} // namespace

HttpFrontend::HttpFrontend(const Router& router, ConnectionPolicy policy, QObject* parent)
    : QAbstractHttpServer(parent)
    , m_router(router)
    , m_policy(std::move(policy))
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    addWebSocketUpgradeVerifier(this, [this](const QHttpServerRequest& request) {
        return isSocketUpgrade(request) ? QHttpServerWebSocketUpgradeResponse::accept()
                                        : QHttpServerWebSocketUpgradeResponse::passToNext();
    });
#endif
}

bool HttpFrontend::listenOnLoopback(quint16 port)
{
    // Clients reach the service at 127.0.0.1; "localhost" may lead to ::1 first, so that is served too when it can be.
    auto* ipv4 = new LoopbackListener(m_policy, m_openConnections, this);
    if (!ipv4->listen(QHostAddress::LocalHost, port)) {
        delete ipv4;
        return false;
    }
    m_port = ipv4->serverPort();
    bind(ipv4);
    auto* ipv6 = new LoopbackListener(m_policy, m_openConnections, this);
    if (ipv6->listen(QHostAddress::LocalHostIPv6, m_port))
        bind(ipv6);
    else
        delete ipv6;
    return true;
}

bool HttpFrontend::isOwnHost(const QByteArray& host) const
{
    const auto suffix = ':' + QByteArray::number(m_port);
    for (const QByteArray name : {"127.0.0.1", "localhost", "[::1]"})
        if (host.compare(name + suffix, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool HttpFrontend::isSocketUpgrade(const QHttpServerRequest& request) const
{
    return request.value("Upgrade").compare("websocket", Qt::CaseInsensitive) == 0 && request.url().path() == socketPath
        && isOwnHost(request.value("Host"));
}

Reply HttpFrontend::refusalOf(const QHttpServerRequest& request) const
{
    return isOwnHost(request.value("Host"))
        ? ApiError::notFound().reply()
        : ApiError(403, "wrong_host", "This service answers only at its loopback address.").reply();
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

bool HttpFrontend::handleRequest(const QHttpServerRequest& request, QHttpServerResponder& responder)
{
    // A web socket upgrade that gets here was not ours to accept.
    if (request.value("Upgrade").compare("websocket", Qt::CaseInsensitive) == 0 || !isOwnHost(request.value("Host")))
        return false;
    detach(answer(&m_router, copyOf(request), std::move(responder)));
    return true;
}

void HttpFrontend::missingHandler(const QHttpServerRequest& request, QHttpServerResponder& responder)
{
    send(refusalOf(request), responder);
}

#else

bool HttpFrontend::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // The server upgrades a web socket request once it has been taken here, and answers it otherwise.
    if (request.value("Upgrade").compare("websocket", Qt::CaseInsensitive) == 0)
        return isSocketUpgrade(request);
    if (!isOwnHost(request.value("Host")))
        return false;
    detach(answer(&m_router, copyOf(request), socket));
    return true;
}

void HttpFrontend::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    socket->write(refusalOf(request).serialize());
}

#endif

} // namespace vocto::local
