#include "ServiceFixture.h"

#include "VoctoKit/base/Json.h"
#include "support/LoopbackBrowser.h"

#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimeZone>
#include <QUrlQuery>

namespace vocto::local {

using namespace std::chrono_literals;

QJsonObject Answer::json() const
{
    return json::decode<QJsonObject>(body);
}

std::optional<QByteArray> Answer::header(const QByteArray& name) const
{
    for (const auto& line : head.split('\n')) {
        const auto colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return std::nullopt;
}

QString Answer::errorCode() const
{
    return json().value("error").toObject().value("code").toString();
}

Answer exchange(quint16 port, const QByteArray& bytes)
{
    const auto received = answerTo(port, bytes);
    const auto headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return {};
    const auto head = received.left(headEnd);
    return {head.split(' ').value(1).toInt(), head, received.mid(headEnd + 4)};
}

SocketClient::SocketClient(quint16 port, const QByteArray& host)
{
    QObject::connect(&m_socket, &QWebSocket::textMessageReceived,
        [this](const QString& text) { m_received.push_back(json::decode<QJsonObject>(text.toUtf8())); });
    QObject::connect(&m_socket, &QWebSocket::disconnected, [this] { m_closed = true; });
    QNetworkRequest request(QUrl(QString("ws://127.0.0.1:%1/v1/ws").arg(port)));
    if (!host.isEmpty())
        request.setRawHeader("Host", host);
    m_socket.open(request);
    EXPECT_TRUE(eventually([&] { return isOpen() || m_closed; }));
}

void SocketClient::sendJson(const QJsonObject& message)
{
    m_socket.sendTextMessage(QString::fromUtf8(json::serialize(message)));
}

QJsonObject SocketClient::next()
{
    EXPECT_TRUE(eventually([&] { return !m_received.empty() || m_closed; }, 300s));
    if (m_received.empty())
        return {};
    auto message = m_received.front();
    m_received.erase(m_received.begin());
    return message;
}

bool SocketClient::waitUntilClosed()
{
    return eventually([&] { return m_closed; });
}

ServiceTest::ServiceTest()
{
    EXPECT_TRUE(waiting.listen(QHostAddress::LocalHost));
    restartWith(std::make_unique<MissingModel>());
}

void ServiceTest::restartWith(std::unique_ptr<Transcriber> transcriber, quint16 port)
{
    service.reset();
    LocalService::Options options;
    options.port = port;
    options.dataFolder = folder.filePath("state");
    options.zone = QTimeZone::utc();
    options.transcriber = std::move(transcriber);
    service = std::make_unique<LocalService>(std::move(options), clock);
    EXPECT_TRUE(service->listen());
}

Answer ServiceTest::send(const QByteArray& method, const QString& target, const QByteArray& body, const QString& token,
    const QByteArray& extraHeaders)
{
    QByteArray request = method + ' ' + target.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port())
        + "\r\n" + extraHeaders;
    if (!token.isEmpty())
        request += "Authorization: Bearer " + token.toUtf8() + "\r\n";
    request += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    return exchange(port(), request);
}

Answer ServiceTest::sendJson(
    const QByteArray& method, const QString& target, const QJsonValue& body, const QString& token)
{
    return send(method, target, json::serialize(body), token, "Content-Type: application/json\r\n");
}

QUrl ServiceTest::confirmSignIn(const QString& state)
{
    const auto page = send("GET", "/v1/auth/desktop/start?provider=apple&state=" + QUrl::toPercentEncoding(state));
    EXPECT_EQ(page.status, 200);
    static const QRegularExpression formKey(R"re(name="form" value="([0-9a-f]+)")re");
    const auto key = formKey.match(QString::fromUtf8(page.body)).captured(1);
    const auto confirmation =
        send("POST", "/v1/auth/desktop/confirm", "state=" + QUrl::toPercentEncoding(state) + "&form=" + key.toUtf8(),
            {}, "Content-Type: application/x-www-form-urlencoded\r\n");
    EXPECT_EQ(confirmation.status, 303);
    return QUrl(QString::fromUtf8(confirmation.header("Location").value_or("")));
}

QString ServiceTest::signIn(const QString& deviceID)
{
    const auto callback = confirmSignIn(waitingState("NONCE", deviceID));
    return QUrlQuery(callback).queryItemValue("session_token", QUrl::FullyDecoded);
}

} // namespace vocto::local
