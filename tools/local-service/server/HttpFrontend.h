#pragma once

#include "server/LoopbackListener.h"
#include "server/Router.h"

#include <QAbstractHttpServer>
#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QHttpServerResponder>
#endif

namespace vocto::local {

/// Reads HTTP requests from the loopback listeners and answers them through the router. A request whose Host is not
/// this service's loopback address (a page of another site, say, that a name now leads here) is refused.
class HttpFrontend final : public QAbstractHttpServer {
public:
    static constexpr auto socketPath = "/v1/ws";

    HttpFrontend(const Router& router, ConnectionPolicy policy, QObject* parent = nullptr);

    /// Listens on the IPv4 loopback address, and on the IPv6 one where it can; the port that the system picks when
    /// `port` is 0. False when the IPv4 address cannot be had.
    bool listenOnLoopback(quint16 port);
    quint16 port() const { return m_port; }

    /// Whether a Host header names this service.
    bool isOwnHost(const QByteArray& host) const;

protected:
    // Qt 6.4 hands a handler the connection itself; later versions a responder, and ask about upgrades apart.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    bool handleRequest(const QHttpServerRequest& request, QHttpServerResponder& responder) override;
    void missingHandler(const QHttpServerRequest& request, QHttpServerResponder& responder) override;
#else
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;
#endif

private:
    bool isSocketUpgrade(const QHttpServerRequest& request) const;
    Reply refusalOf(const QHttpServerRequest& request) const;

    const Router& m_router;
    ConnectionPolicy m_policy;
    std::shared_ptr<int> m_openConnections = std::make_shared<int>(0);
    quint16 m_port = 0;
};

} // namespace vocto::local
