#include "server/LoopbackListener.h"

#include "VoctoKit/base/Log.h"

#include <QTcpSocket>

#include <unistd.h>

namespace vocto::local {

namespace {

const Logger log("local-service");

/// How long a refused request's body is read and dropped, so that the peer reads the refusal instead of a reset.
constexpr Duration drainLimit = 2s;

/// Watches one connection ahead of the server: its request heads, its silence, and after a refusal its end.
class ConnectionWatch final : public QObject {
public:
    ConnectionWatch(QTcpSocket* socket, const ConnectionPolicy& policy)
        : QObject(socket)
        , m_socket(socket)
        , m_clock(*policy.clock)
        , m_stream(policy.judge)
    {
        // Connected before the server's own reading, so each piece is seen first here.
        connect(socket, &QTcpSocket::readyRead, this, [this] { read(); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this] { restartIdleLimit(); });
        restartIdleLimit();
    }

private:
    void read()
    {
        if (m_draining) {
            m_drainedBytes += m_socket->readAll().size();
            if (m_drainedBytes >= m_bodyToDrain)
                m_socket->disconnectFromHost();
            return;
        }
        restartIdleLimit();
        if (!m_watching)
            return;
        const auto outcome = m_stream.take(m_socket->peek(m_socket->bytesAvailable()));
        switch (outcome.kind) {
        case RequestStream::Outcome::Kind::passOn:
            return;
        case RequestStream::Outcome::Kind::stopWatching:
            // A web socket now: its session keeps its own limits.
            m_watching = false;
            m_idle.reset();
            return;
        case RequestStream::Outcome::Kind::refuse:
            refuse(outcome);
            return;
        }
    }

    void refuse(const RequestStream::Outcome& outcome)
    {
        m_draining = true;
        m_idle.reset();
        const auto unread = m_socket->readAll();
        m_bodyToDrain = outcome.unreadBody;
        m_drainedBytes = unread.size();
        m_socket->write(outcome.answer);
        if (m_drainedBytes >= m_bodyToDrain)
            m_socket->disconnectFromHost();
        m_drainDeadline = m_clock.after(drainLimit, [socket = m_socket] { socket->abort(); });
    }

    void restartIdleLimit()
    {
        if (m_draining || !m_watching)
            return;
        m_idle = m_clock.after(LoopbackListener::idleLimit, [this] {
            if (m_socket->property(LoopbackListener::busyProperty).toInt() > 0)
                return restartIdleLimit();
            log.info("Closed a connection from port {} that sent nothing for {} s", m_socket->peerPort(),
                std::chrono::duration_cast<std::chrono::seconds>(LoopbackListener::idleLimit).count());
            m_socket->abort();
        });
    }

    QTcpSocket* m_socket;
    Clock& m_clock;
    RequestStream m_stream;
    Timer m_idle;
    Timer m_drainDeadline;
    bool m_watching = true;
    bool m_draining = false;
    qint64 m_bodyToDrain = 0;
    qint64 m_drainedBytes = 0;
};

} // namespace

LoopbackListener::LoopbackListener(ConnectionPolicy policy, std::shared_ptr<int> open, QObject* parent)
    : OwnUserServer("local-service", *policy.clock, parent)
    , m_policy(std::move(policy))
    , m_open(std::move(open))
{
}

void LoopbackListener::incomingConnection(qintptr descriptor)
{
    if (*m_open >= m_policy.connectionLimit) {
        if (!std::exchange(m_warnedOfLimit, true))
            log.warning("Refused connections beyond {} open at once", m_policy.connectionLimit);
        ::close(static_cast<int>(descriptor));
        return;
    }
    m_warnedOfLimit = false;
    OwnUserServer::incomingConnection(descriptor);
}

void LoopbackListener::admit(QTcpSocket* socket)
{
    ++*m_open;
    connect(socket, &QObject::destroyed, [open = m_open] { --*open; });
    new ConnectionWatch(socket, m_policy);
}

} // namespace vocto::local
