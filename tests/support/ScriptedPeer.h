#pragma once

#include <QJsonObject>
#include <QMap>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>

#include <deque>
#include <functional>
#include <optional>

namespace vocto {

/// A peer of the program on loopback that the test scripts: it answers HTTP requests and web-socket connections as
/// the test says and keeps everything it was sent, so that a test can check both sides.
///
///     ScriptedPeer peer;                                   // HTTP on 127.0.0.1, a free port
///     peer.on("GET", "/v1/tones", ScriptedPeer::Response::json(200, R"({"tones": []})"));
///     ...talk to peer.origin()...
///     EXPECT_EQ(peer.requests().at(0).header("authorization"), "Bearer token");
///
/// - A request that no route takes gets 404. A handler that returns no response leaves the request unanswered (for
///   time-outs); `Response::close` makes the peer drop the connection after answering.
/// - Every TCP connection counts in `connectionCount` (to see reuse), and every byte that the client sent over it, once
///   decrypted, in `bytesReceived` (to see that a refused client sent nothing, not even a header).
/// - A web-socket upgrade, on any path, becomes a `PeerSocket`. `onSocket` runs for each new one and `onText` for each
///   text frame that arrives; a socket keeps its frames and can answer, close or drop.
/// - With `Tls`, the peer speaks HTTPS and WSS with that certificate chain (leaf first) and key; `origin` then names
///   `host`, which the certificate should name too.
class ScriptedPeer final : public QTcpServer {
public:
    struct Request {
        QByteArray method;
        QString path;
        QUrlQuery query;
        /// Names in lower case.
        QMap<QByteArray, QByteArray> headers;
        QByteArray body;

        QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
        /// The body as a JSON object; empty when it is not one.
        QJsonObject json() const;
    };

    struct Response {
        int status = 200;
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers;
        bool close = false;

        static Response json(int status, const QByteArray& body);
        static Response text(int status, const QByteArray& body);
    };

    using Handler = std::function<std::optional<Response>(const Request&)>;

    struct Tls {
        QList<QSslCertificate> chain;
        QSslKey key;
        QString host = "localhost";
    };

    class PeerSocket {
    public:
        struct Frame {
            enum class Kind { text, binary };
            Kind kind;
            QByteArray data;

            /// A text frame as a JSON object; empty for anything else.
            QJsonObject json() const;
        };

        explicit PeerSocket(QWebSocket* socket);

        const QNetworkRequest& upgrade() const { return m_upgrade; }
        const std::vector<Frame>& frames() const { return m_frames; }
        /// The text frames that are JSON objects with this "type".
        std::vector<QJsonObject> messages(const QString& type) const;
        bool isOpen() const { return m_socket && m_socket->state() == QAbstractSocket::ConnectedState; }

        void sendText(const QString& text);
        void sendJson(const QJsonObject& message);
        void sendBinary(const QByteArray& data);
        /// A clean close with the code.
        void close(QWebSocketProtocol::CloseCode code = QWebSocketProtocol::CloseCodeNormal);
        /// Drops the connection without a close frame.
        void drop();

    private:
        friend class ScriptedPeer;
        QPointer<QWebSocket> m_socket;
        QNetworkRequest m_upgrade;
        std::vector<Frame> m_frames;
    };

    explicit ScriptedPeer(std::optional<Tls> tls = std::nullopt);
    ~ScriptedPeer() override;

    /// "http://127.0.0.1:PORT", or "https://HOST:PORT" with TLS.
    QUrl origin() const;

    /// Answers requests with this method and path (without the query); a later route replaces an earlier one.
    void on(const QByteArray& method, const QString& path, Handler handler);
    void on(const QByteArray& method, const QString& path, const Response& response);

    const std::vector<Request>& requests() const { return m_requests; }
    std::vector<Request> requestsTo(const QString& path) const;
    int connectionCount() const { return m_connectionCount; }
    /// The connections that the client has not closed yet, web sockets aside.
    int openConnectionCount() const;
    qint64 bytesReceived() const;

    void onSocket(std::function<void(PeerSocket&)> handler) { m_socketHandler = std::move(handler); }
    void onText(std::function<void(PeerSocket&, const QString&)> handler) { m_textHandler = std::move(handler); }
    /// Every web socket so far, oldest first.
    std::deque<PeerSocket>& sockets() { return m_sockets; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Connection;

    void readRequests(Connection& connection);
    void answer(Connection& connection, const Request& request);
    void acceptSocket();

    std::optional<Tls> m_tls;
    std::map<std::pair<QByteArray, QString>, Handler> m_routes;
    std::vector<Request> m_requests;
    std::vector<std::unique_ptr<Connection>> m_connections;
    int m_connectionCount = 0;
    QWebSocketServer m_socketServer;
    std::deque<PeerSocket> m_sockets;
    std::function<void(PeerSocket&)> m_socketHandler;
    std::function<void(PeerSocket&, const QString&)> m_textHandler;
};

} // namespace vocto
