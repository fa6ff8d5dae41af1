#include "FaultyProxy.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <random>
#include <set>

namespace vocto::e2e {

/// Lives on the proxy's thread: accepts Vocto's connections and holds, cuts and garbles them as told.
class FaultyProxy::Relay final : public QTcpServer {
public:
    Relay(FaultyProxy& proxy, quint16 servicePort, std::uint32_t seed)
        : m_proxy(proxy)
        , m_servicePort(servicePort)
        , m_random(seed)
    {
        m_holding->setSingleShot(true);
        connect(m_holding, &QTimer::timeout, this, [this] { passAll(); });
    }

    quint16 servicePort() const { return m_servicePort; }
    /// The request head as the service wants it: naming the service, not the proxy.
    QByteArray addressedToService(QByteArray head) const;
    bool isHolding() const { return m_holding->isActive(); }

    void hold(std::chrono::milliseconds duration)
    {
        // A second hold ends with the later of the two.
        if (!isHolding() || m_holding->remainingTimeAsDuration() < duration)
            m_holding->start(duration);
    }

    void cut();
    void garble();
    QByteArray garbage(qsizetype size);
    void record(const QByteArray& bytes)
    {
        const std::lock_guard lock(m_proxy.m_mutex);
        m_proxy.m_sent += bytes;
    }
    void forget(Link* link) { m_links.erase(link); }
    /// On the proxy's thread: drops every connection, then tells the waiting owner under a lock that the thread
    /// checker sees.
    void shutDown();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void passAll();
    /// Those not yet ended, so that none is ended twice.
    std::vector<Link*> links() const { return {m_links.begin(), m_links.end()}; }

    FaultyProxy& m_proxy;
    quint16 m_servicePort;
    std::mt19937 m_random;
    std::set<Link*> m_links;
    /// A child, so that it moves to the proxy's thread with the relay.
    QTimer* m_holding = new QTimer(this);
};

/// One of Vocto's connections and the proxy's own connection to the service that it leads to.
class FaultyProxy::Link final : public QObject {
public:
    Link(Relay& relay, qintptr descriptor)
        : QObject(&relay)
        , m_relay(relay)
    {
        m_vocto->setSocketDescriptor(descriptor);
        connect(m_vocto, &QTcpSocket::readyRead, this, [this] {
            take(m_vocto->readAll());
            pass();
        });
        connect(m_service, &QTcpSocket::readyRead, this, [this] {
            auto bytes = m_service->readAll();
            if (std::exchange(m_garbleNext, false))
                bytes = m_relay.garbage(bytes.size());
            m_toVocto += bytes;
            pass();
        });
        connect(m_service, &QTcpSocket::connected, this, &Link::pass);
        for (auto* socket : {m_vocto, m_service})
            connect(socket, &QTcpSocket::stateChanged, this, [this, socket](QAbstractSocket::SocketState state) {
                if (state == QAbstractSocket::UnconnectedState)
                    (socket == m_vocto ? m_voctoEnded : m_serviceEnded) = true;
                pass();
            });
        m_service->connectToHost(QHostAddress::LocalHost, relay.servicePort());
    }

    /// Passes on what came, unless the proxy holds it; an end passes on once the bytes before it have.
    void pass()
    {
        if (m_relay.isHolding() || m_isDone)
            return;
        if (m_service->state() == QAbstractSocket::ConnectedState && !m_toService.isEmpty())
            m_service->write(std::exchange(m_toService, {}));
        if (m_vocto->state() == QAbstractSocket::ConnectedState && !m_toVocto.isEmpty())
            m_vocto->write(std::exchange(m_toVocto, {}));
        if (m_serviceEnded && m_toVocto.isEmpty() && m_vocto->state() == QAbstractSocket::ConnectedState)
            m_vocto->disconnectFromHost();
        if (m_voctoEnded && m_service->state() == QAbstractSocket::ConnectedState)
            m_service->disconnectFromHost();
        if (m_voctoEnded && m_serviceEnded)
            finish();
    }

    void cut()
    {
        m_isDone = true;
        m_relay.forget(this);
        m_vocto->abort();
        m_service->abort();
        deleteLater();
    }

    void garbleNext() { m_garbleNext = true; }

private:
    /// Queues what Vocto sent for the service: request heads once whole, then their bodies; after a web socket's
    /// upgrade, everything as it comes.
    void take(const QByteArray& bytes)
    {
        m_fromVocto += bytes;
        while (!m_fromVocto.isEmpty()) {
            if (m_isUpgraded) {
                m_frames += m_fromVocto;
                recordFrames();
                m_toService += std::exchange(m_fromVocto, {});
            } else if (m_bodyLeft > 0) {
                const auto part = std::min(m_bodyLeft, m_fromVocto.size());
                m_relay.record(m_fromVocto.left(part));
                m_toService += m_fromVocto.left(part);
                m_fromVocto.remove(0, part);
                m_bodyLeft -= part;
            } else {
                const auto end = m_fromVocto.indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const auto head = m_fromVocto.left(end + 4);
                m_fromVocto.remove(0, end + 4);
                static const QRegularExpression length("^content-length:\\s*(\\d+)",
                    QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
                static const QRegularExpression upgrade("^upgrade:\\s*websocket",
                    QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
                const auto text = QString::fromLatin1(head);
                m_bodyLeft = length.match(text).captured(1).toLongLong();
                m_isUpgraded = upgrade.match(text).hasMatch();
                m_relay.record(head);
                m_toService += m_relay.addressedToService(head);
            }
        }
    }

    /// Records the payload of every whole frame in `m_frames`, unmasked, and keeps the rest for later.
    void recordFrames()
    {
        for (;;) {
            const auto* data = reinterpret_cast<const unsigned char*>(m_frames.constData());
            if (m_frames.size() < 2)
                return;
            qsizetype at = 2;
            quint64 length = data[1] & 0x7f;
            const auto lengthBytes = length == 126 ? 2 : length == 127 ? 8 : 0;
            if (m_frames.size() < at + lengthBytes)
                return;
            if (lengthBytes > 0) {
                length = 0;
                for (int index = 0; index < lengthBytes; ++index)
                    length = (length << 8) | data[at + index];
                at += lengthBytes;
            }
            const bool masked = (data[1] & 0x80) != 0;
            const auto keyAt = at;
            at += masked ? 4 : 0;
            if (quint64(m_frames.size() - at) < length)
                return;
            QByteArray payload = m_frames.mid(at, qsizetype(length));
            for (qsizetype index = 0; masked && index < payload.size(); ++index)
                payload[index] = char(payload[index] ^ data[keyAt + index % 4]);
            m_relay.record(payload);
            m_frames.remove(0, at + qsizetype(length));
        }
    }

    void finish()
    {
        m_isDone = true;
        m_relay.forget(this);
        deleteLater();
    }

    Relay& m_relay;
    QTcpSocket* m_vocto = new QTcpSocket(this);
    QTcpSocket* m_service = new QTcpSocket(this);
    QByteArray m_fromVocto;
    qsizetype m_bodyLeft = 0;
    bool m_isUpgraded = false;
    /// What came after the upgrade and is not yet a whole frame.
    QByteArray m_frames;
    QByteArray m_toService;
    QByteArray m_toVocto;
    bool m_voctoEnded = false;
    bool m_serviceEnded = false;
    bool m_garbleNext = false;
    bool m_isDone = false;
};

void FaultyProxy::Relay::incomingConnection(qintptr descriptor)
{
    ++m_proxy.m_connections;
    m_links.insert(new Link(*this, descriptor));
}

void FaultyProxy::Relay::passAll()
{
    for (auto* link : links())
        link->pass();
}

void FaultyProxy::Relay::cut()
{
    for (auto* link : links())
        link->cut();
}

void FaultyProxy::Relay::garble()
{
    for (auto* link : links())
        link->garbleNext();
}

QByteArray FaultyProxy::Relay::addressedToService(QByteArray head) const
{
    static const QRegularExpression host(
        "^host:[^\\r]*\\r$", QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    auto text = QString::fromLatin1(head);
    text.replace(host, QString("Host: 127.0.0.1:%1\r").arg(m_servicePort));
    return text.toLatin1();
}

QByteArray FaultyProxy::Relay::garbage(qsizetype size)
{
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray bytes(size, Qt::Uninitialized);
    for (auto& value : bytes)
        value = char(byte(m_random));
    return bytes;
}

void FaultyProxy::Relay::shutDown()
{
    close();
    m_holding->stop();
    for (auto* link : links())
        link->cut();
    const std::lock_guard lock(m_proxy.m_mutex);
    m_proxy.m_stopped = true;
    m_proxy.m_wake.notify_one();
}

FaultyProxy::FaultyProxy(quint16 servicePort, std::uint32_t seed)
    : m_relay(new Relay(*this, servicePort, seed))
{
    // Listening before the thread starts leaves nothing to hand over between the two threads but the start itself.
    if (m_relay->listen(QHostAddress::LocalHost))
        m_origin = QUrl(QString("http://127.0.0.1:%1").arg(m_relay->serverPort()));
    m_thread.setObjectName("faulty proxy");
    m_relay->moveToThread(&m_thread);
    m_thread.start();
}

FaultyProxy::~FaultyProxy()
{
    QMetaObject::invokeMethod(m_relay, [relay = m_relay] { relay->shutDown(); }, Qt::QueuedConnection);
    {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return m_stopped; });
    }
    m_thread.quit();
    m_thread.wait();
    delete m_relay;
}

QByteArray FaultyProxy::sentByVocto() const
{
    const std::lock_guard lock(m_mutex);
    return m_sent;
}

void FaultyProxy::hold(std::chrono::milliseconds duration)
{
    QMetaObject::invokeMethod(m_relay, [relay = m_relay, duration] { relay->hold(duration); }, Qt::QueuedConnection);
}

void FaultyProxy::cut()
{
    QMetaObject::invokeMethod(m_relay, [relay = m_relay] { relay->cut(); }, Qt::QueuedConnection);
}

void FaultyProxy::garble()
{
    QMetaObject::invokeMethod(m_relay, [relay = m_relay] { relay->garble(); }, Qt::QueuedConnection);
}

} // namespace vocto::e2e
