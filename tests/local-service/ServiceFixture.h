#pragma once

#include "LocalService.h"

#include "support/FakeClock.h"
#include "support/Testing.h"

#include <QJsonObject>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QWebSocket>

namespace vocto::local {

/// One answer as it came over the wire.
struct Answer {
    int status = 0;
    QByteArray head;
    QByteArray body;

    QJsonObject json() const;
    std::optional<QByteArray> header(const QByteArray& name) const;
    /// The "code" of an error body.
    QString errorCode() const;
};

/// Sends raw bytes to a loopback port and reads one answer; an empty one when the service closes the connection
/// without answering.
Answer exchange(quint16 port, const QByteArray& bytes);

/// A web socket client that keeps what it receives.
class SocketClient {
public:
    explicit SocketClient(quint16 port, const QByteArray& host = {});

    bool isOpen() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    void sendJson(const QJsonObject& message);
    void sendBinary(const QByteArray& bytes) { m_socket.sendBinaryMessage(bytes); }
    /// The next text message, waiting for it; an empty object when none comes before the socket closes.
    QJsonObject next();
    bool waitUntilClosed();

private:
    QWebSocket m_socket;
    std::vector<QJsonObject> m_received;
    bool m_closed = false;
};

/// A service of its own on a free loopback port, with a clock that the test moves.
class ServiceTest : public testing::Test {
protected:
    ServiceTest();

    /// A request with the right Host, and the token when one is given.
    Answer send(const QByteArray& method, const QString& target, const QByteArray& body = {}, const QString& token = {},
        const QByteArray& extraHeaders = {});
    Answer sendJson(const QByteArray& method, const QString& target, const QJsonValue& body, const QString& token);

    /// Signs in through the browser pages, as the user would; gives the token that the callback carries.
    QString signIn(const QString& deviceID = "DEVICE-1");
    /// The callback address that a confirmed sign-in leads to.
    QUrl confirmSignIn(const QString& state);

    quint16 port() const { return service->port(); }
    /// The same state, served anew with this transcriber, on this port or any.
    void restartWith(std::unique_ptr<Transcriber> transcriber, quint16 port = 0);

    /// Where the application's listener would wait for the browser: the service sends a token only to one.
    quint16 waitingPort() const { return waiting.serverPort(); }
    /// A state of a sign-in that waits on `waitingPort`.
    QString waitingState(const QString& nonce = "NONCE", const QString& deviceID = "DEVICE-1") const
    {
        return QString("%1:%2:%3").arg(nonce).arg(waitingPort()).arg(deviceID);
    }

    QTcpServer waiting;
    FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(9, 30), QTimeZone::utc())};
    QTemporaryDir folder;
    std::unique_ptr<LocalService> service;
};

} // namespace vocto::local
