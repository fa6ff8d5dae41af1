#pragma once

#include "VoctoKit/base/Clock.h"
#include "VoctoKit/base/SocketOwner.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QTcpServer>

#include <functional>
#include <optional>

class QTcpSocket;

namespace vocto {

/// Where a browser comes back to after a sign-in: a port on the loopback interface, so that no other machine can
/// reach it, that drops the connections of other users of this one before reading a byte: the port is on the
/// browser's command line, which every user can read. Each connection gets one answer to the head of its request, then
/// it is closed. One that sends no whole request line in time is closed without an answer, so that a stalled peer
/// cannot keep a finished listener alive.
class LoopbackListener final : public QObject {
    Q_OBJECT

public:
    /// The answer to send, given the start of a request; none closes the connection without one.
    using Responder = std::function<std::optional<QByteArray>(const QByteArray& request)>;

    /// The longest request head that is read; the rest is not looked at.
    static constexpr qsizetype headLimit = 4096;
    /// How long a connection may take over its request line; a browser sends it at once.
    static constexpr Duration requestLimit = 10s;

    LoopbackListener(Responder responder, Clock& clock);

    /// On a port that the system picks; false when none is to be had.
    bool listen();
    quint16 port() const { return m_server.serverPort(); }

    /// Accepts no more connections, answers those already accepted, and then deletes itself.
    void finish();

    /// An HTML answer that closes the connection.
    static QByteArray page(const QByteArray& status, const QByteArray& body);
    /// A page that tells the user how the sign-in ended, in the application's colours (light or dark as the browser
    /// asks) and marked with the interface's language; the texts are shown as plain text. One that `closes` asks the
    /// browser to close its tab, which browsers allow only for tabs that a script opened.
    static QByteArray messagePage(
        const QByteArray& status, const QString& heading, const QString& message, bool closes = false);
    static const QByteArray notFound;
    /// The query after `path` and "?" in the request line; none for another path or a request line cut short.
    static std::optional<QString> queryOf(const QString& request, const QString& path);

private:
    void accept();
    void readFrom(QTcpSocket* connection);
    void answer(QTcpSocket* connection);
    void deleteWhenIdle();

    Responder m_responder;
    Clock& m_clock;
    OwnUserServer m_server{"auth", m_clock};
    QHash<QTcpSocket*, Timer> m_requestDeadlines;
    bool m_isFinished = false;
    int m_openConnections = 0;
};

/// The pairs of a query, percent-decoded, the later of two equal names winning. Pairs without a name or a value are
/// left out, and "+" stays a plus sign.
QMap<QString, QString> parseQueryString(const QString& query);

} // namespace vocto
