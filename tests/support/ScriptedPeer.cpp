#include "support/ScriptedPeer.h"

#include <QJsonDocument>
#include <QSslSocket>

namespace vocto {

struct ScriptedPeer::Connection {
    QTcpSocket* socket = nullptr;
    qint64 consumed = 0;
    qint64 seen = 0;
    bool handedOver = false;
};

namespace {

QByteArray reasonPhrase(int status)
{
    static const QMap<int, QByteArray> phrases{{200, "OK"}, {204, "No Content"}, {301, "Moved Permanently"},
        {302, "Found"}, {307, "Temporary Redirect"}, {400, "Bad Request"}, {401, "Unauthorized"}, {404, "Not Found"},
        {409, "Conflict"}, {422, "Unprocessable Entity"}, {500, "Internal Server Error"}, {503, "Service Unavailable"}};
    return phrases.value(status, "Status");
}

QJsonObject objectOf(const QByteArray& bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

} // namespace

QJsonObject ScriptedPeer::Request::json() const
{
    return objectOf(body);
}

ScriptedPeer::Response ScriptedPeer::Response::json(int status, const QByteArray& body)
{
    return {status, body, {{"Content-Type", "application/json"}}};
}

ScriptedPeer::Response ScriptedPeer::Response::text(int status, const QByteArray& body)
{
    return {status, body, {{"Content-Type", "text/plain"}}};
}

QJsonObject ScriptedPeer::PeerSocket::Frame::json() const
{
    return kind == Kind::text ? objectOf(data) : QJsonObject();
}

ScriptedPeer::PeerSocket::PeerSocket(QWebSocket* socket)
    : m_socket(socket)
    , m_upgrade(socket->request())
{
}

std::vector<QJsonObject> ScriptedPeer::PeerSocket::messages(const QString& type) const
{
    std::vector<QJsonObject> found;
    for (const auto& frame : m_frames) {
        if (const auto message = frame.json(); message.value("type").toString() == type)
            found.push_back(message);
    }
    return found;
}

void ScriptedPeer::PeerSocket::sendText(const QString& text)
{
    if (m_socket)
        m_socket->sendTextMessage(text);
}

void ScriptedPeer::PeerSocket::sendJson(const QJsonObject& message)
{
    sendText(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

void ScriptedPeer::PeerSocket::sendBinary(const QByteArray& data)
{
    if (m_socket)
        m_socket->sendBinaryMessage(data);
}

void ScriptedPeer::PeerSocket::close(QWebSocketProtocol::CloseCode code)
{
    if (m_socket)
        m_socket->close(code);
}

void ScriptedPeer::PeerSocket::drop()
{
    if (m_socket)
        m_socket->abort();
}

ScriptedPeer::ScriptedPeer(std::optional<Tls> tls)
    : m_tls(std::move(tls))
    , m_socketServer("ScriptedPeer", QWebSocketServer::NonSecureMode)
{
    if (!listen(QHostAddress::LocalHost))
        throw std::runtime_error("the scripted peer cannot listen: " + errorString().toStdString());
    connect(&m_socketServer, &QWebSocketServer::newConnection, this, [this] { acceptSocket(); });
}

ScriptedPeer::~ScriptedPeer()
{
    for (auto& socket : m_sockets)
        socket.drop();
    for (auto& connection : m_connections) {
        if (!connection->handedOver)
            connection->socket->abort();
    }
}

QUrl ScriptedPeer::origin() const
{
    return QUrl(QString("%1://%2:%3")
            .arg(m_tls ? "https" : "http", m_tls ? m_tls->host : "127.0.0.1", QString::number(serverPort())));
}

void ScriptedPeer::on(const QByteArray& method, const QString& path, Handler handler)
{
    m_routes[{method, path}] = std::move(handler);
}

void ScriptedPeer::on(const QByteArray& method, const QString& path, const Response& response)
{
    on(method, path, [response](const Request&) { return response; });
}

std::vector<ScriptedPeer::Request> ScriptedPeer::requestsTo(const QString& path) const
{
    std::vector<Request> found;
    std::copy_if(m_requests.begin(), m_requests.end(), std::back_inserter(found),
        [&](const Request& request) { return request.path == path; });
    return found;
}

int ScriptedPeer::openConnectionCount() const
{
    return int(std::count_if(m_connections.begin(), m_connections.end(), [](const auto& connection) {
        return !connection->handedOver && connection->socket->state() == QAbstractSocket::ConnectedState;
    }));
}

qint64 ScriptedPeer::bytesReceived() const
{
    qint64 total = 0;
    for (const auto& connection : m_connections)
        total += connection->seen;
    return total;
}

void ScriptedPeer::incomingConnection(qintptr descriptor)
{
    auto connection = std::make_unique<Connection>();
    if (m_tls) {
        auto* socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificateChain(m_tls->chain);
        socket->setPrivateKey(m_tls->key);
        socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        socket->startServerEncryption();
        connection->socket = socket;
    } else {
        connection->socket = new QTcpSocket(this);
        connection->socket->setSocketDescriptor(descriptor);
    }
    ++m_connectionCount;
    auto& added = *connection;
    connect(added.socket, &QTcpSocket::readyRead, this, [this, &added] { readRequests(added); });
    m_connections.push_back(std::move(connection));
}

void ScriptedPeer::readRequests(Connection& connection)
{
    auto* socket = connection.socket;
    while (!connection.handedOver) {
        const auto available = socket->peek(socket->bytesAvailable());
        connection.seen = std::max(connection.seen, connection.consumed + available.size());
        const auto headerEnd = available.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const auto lines = available.left(headerEnd).split('\n');
        Request request;
        const auto start = lines.front().trimmed().split(' ');
        request.method = start.value(0);
        const QUrl target(QString::fromUtf8(start.value(1)));
        request.path = target.path();
        request.query = QUrlQuery(target);
        for (const auto& line : lines.mid(1)) {
            const auto colon = line.indexOf(':');
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        if (request.header("upgrade").toLower() == "websocket") {
            connection.handedOver = true;
            disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
            m_socketServer.handleConnection(socket);
            return;
        }
        const auto length = request.header("content-length").toLongLong();
        if (available.size() < headerEnd + 4 + length)
            return;
        socket->read(headerEnd + 4);
        request.body = socket->read(length);
        connection.consumed += headerEnd + 4 + length;
        m_requests.push_back(request);
        answer(connection, request);
    }
}

void ScriptedPeer::answer(Connection& connection, const Request& request)
{
    const auto route = m_routes.find({request.method, request.path});
    const auto response =
        route == m_routes.end() ? std::optional(Response::text(404, "no such route")) : route->second(request);
    if (!response)
        return;
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(response->status) + ' ' + reasonPhrase(response->status);
    bytes += "\r\nContent-Length: " + QByteArray::number(response->body.size()) + "\r\n";
    for (const auto& [name, value] : response->headers)
        bytes += name + ": " + value + "\r\n";
    if (response->close)
        bytes += "Connection: close\r\n";
    bytes += "\r\n" + response->body;
    connection.socket->write(bytes);
    if (response->close)
        connection.socket->disconnectFromHost();
}

void ScriptedPeer::acceptSocket()
{
    while (auto* socket = m_socketServer.nextPendingConnection()) {
        socket->setParent(this);
        auto& peer = m_sockets.emplace_back(socket);
        connect(socket, &QWebSocket::textMessageReceived, this, [this, &peer](const QString& text) {
            peer.m_frames.push_back({PeerSocket::Frame::Kind::text, text.toUtf8()});
            if (m_textHandler)
                m_textHandler(peer, text);
        });
        connect(socket, &QWebSocket::binaryMessageReceived, this,
            [&peer](const QByteArray& data) { peer.m_frames.push_back({PeerSocket::Frame::Kind::binary, data}); });
        if (m_socketHandler)
            m_socketHandler(peer);
    }
}

} // namespace vocto
