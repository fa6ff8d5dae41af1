#include "VoctoKit/base/SocketOwner.h"

#include <QFile>
#include <QPointer>
#include <QTcpSocket>
#include <QtEndian>

#include <cerrno>
#include <cstring>

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vocto {

namespace {

/// The kernel prints an address as its 32-bit words in the machine's byte order, each in hexadecimal.
QByteArray tableForm(const Endpoint& endpoint)
{
    QByteArray bytes;
    if (endpoint.address.protocol() == QAbstractSocket::IPv4Protocol) {
        const quint32 network = qToBigEndian(endpoint.address.toIPv4Address());
        bytes = QByteArray(reinterpret_cast<const char*>(&network), sizeof network);
    } else {
        const Q_IPV6ADDR ipv6 = endpoint.address.toIPv6Address();
        bytes = QByteArray(reinterpret_cast<const char*>(ipv6.c), sizeof ipv6.c);
    }
    QByteArray text;
    for (qsizetype word = 0; word < bytes.size(); word += 4) {
        quint32 value = 0;
        std::memcpy(&value, bytes.constData() + word, sizeof value);
        text += QByteArray::number(value, 16).rightJustified(8, '0').toUpper();
    }
    return text + ':' + QByteArray::number(endpoint.port, 16).rightJustified(4, '0').toUpper();
}

std::optional<QByteArray> readTable(const char* path)
{
    QFile table(path);
    if (!table.open(QIODevice::ReadOnly)) {
        if (table.error() == QFile::ResourceError)
            throw SocketOwnerError(table.errorString().toStdString());
        return std::nullopt;
    }
    // Files under /proc report no size: read to the end.
    return table.readAll();
}

Endpoint mapped(const Endpoint& endpoint)
{
    return {QHostAddress("::ffff:" + endpoint.address.toString()), endpoint.port};
}

std::optional<uid_t> ownerFromTables(const Endpoint& local, const Endpoint& remote)
{
    if (local.address.protocol() != QAbstractSocket::IPv4Protocol) {
        const auto table = readTable("/proc/net/tcp6");
        return table ? findSocketOwner(*table, local, remote) : std::nullopt;
    }
    if (const auto table = readTable("/proc/net/tcp"))
        if (const auto owner = findSocketOwner(*table, local, remote))
            return owner;
    // A dual-stack socket that reached an IPv4 listener is listed with mapped addresses.
    const auto table = readTable("/proc/net/tcp6");
    return table ? findSocketOwner(*table, mapped(local), mapped(remote)) : std::nullopt;
}

bool isShortOfResources(int error)
{
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

void copyAddress(const QHostAddress& address, __be32 (&words)[4])
{
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        words[0] = qToBigEndian(address.toIPv4Address());
        return;
    }
    const Q_IPV6ADDR ipv6 = address.toIPv6Address();
    std::memcpy(words, ipv6.c, sizeof ipv6.c);
}

constexpr int listening = 10; // the kernel's state of a listening TCP socket

/// What the kernel says of one socket.
struct SocketEntry {
    uid_t owner;
    int state;
};

/// One socket's entry, asked of the kernel's socket diagnostics by its two ends; a listener is found by its own
/// end and an unspecified far end. The outer none: the kernel offers no such lookup here.
std::optional<std::optional<SocketEntry>> entryFromKernel(const Endpoint& local, const Endpoint& remote)
{
    const int channel = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (channel < 0) {
        if (isShortOfResources(errno))
            throw SocketOwnerError(std::strerror(errno));
        return std::nullopt;
    }
    struct {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } message{};
    message.header.nlmsg_len = sizeof message;
    message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    message.header.nlmsg_flags = NLM_F_REQUEST;
    const bool isIPv4 = local.address.protocol() == QAbstractSocket::IPv4Protocol;
    message.request.sdiag_family = isIPv4 ? AF_INET : AF_INET6;
    message.request.sdiag_protocol = IPPROTO_TCP;
    message.request.idiag_states = ~0U;
    message.request.id.idiag_sport = qToBigEndian(local.port);
    message.request.id.idiag_dport = qToBigEndian(remote.port);
    copyAddress(local.address, message.request.id.idiag_src);
    copyAddress(remote.address, message.request.id.idiag_dst);
    message.request.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    message.request.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    std::optional<std::optional<SocketEntry>> result;
    if (::sendto(channel, &message, sizeof message, 0, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel) >= 0) {
        alignas(nlmsghdr) char answer[4096];
        const auto received = ::recv(channel, answer, sizeof answer, 0);
        const auto* header = reinterpret_cast<const nlmsghdr*>(answer);
        if (received >= static_cast<ssize_t>(sizeof(nlmsghdr)) && NLMSG_OK(header, static_cast<unsigned>(received))) {
            if (header->nlmsg_type == SOCK_DIAG_BY_FAMILY && header->nlmsg_len >= NLMSG_LENGTH(sizeof(inet_diag_msg))) {
                const auto* entry = static_cast<const inet_diag_msg*>(NLMSG_DATA(header));
                result = SocketEntry{entry->idiag_uid, entry->idiag_state};
            } else if (header->nlmsg_type == NLMSG_ERROR && header->nlmsg_len >= NLMSG_LENGTH(sizeof(nlmsgerr))
                && static_cast<const nlmsgerr*>(NLMSG_DATA(header))->error == -ENOENT)
                result = std::optional<SocketEntry>();
        }
    } else if (isShortOfResources(errno)) {
        ::close(channel);
        throw SocketOwnerError(std::strerror(errno));
    }
    ::close(channel);
    return result;
}

} // namespace

std::optional<uid_t> findSocketOwner(const QByteArray& table, const Endpoint& local, const Endpoint& remote)
{
    // Columns: slot, local address, remote address, state, queues, timer, retransmits, uid, ...
    const auto wantedLocal = tableForm(local);
    const auto wantedRemote = tableForm(remote);
    const auto lines = table.split('\n');
    for (qsizetype index = 1; index < lines.size(); ++index) {
        const auto columns = lines[index].simplified().split(' ');
        if (columns.size() < 8 || columns[1].toUpper() != wantedLocal || columns[2].toUpper() != wantedRemote)
            continue;
        bool valid = false;
        const auto uid = columns[7].toUInt(&valid);
        if (valid)
            return uid;
    }
    return std::nullopt;
}

std::optional<uid_t> tcpSocketOwner(const Endpoint& local, const Endpoint& remote)
{
    if (const auto entry = entryFromKernel(local, remote))
        return *entry ? std::optional((*entry)->owner) : std::nullopt;
    return ownerFromTables(local, remote);
}

std::optional<uid_t> tcpListenerOwner(const Endpoint& local)
{
    const Endpoint nowhere{local.address.protocol() == QAbstractSocket::IPv4Protocol
            ? QHostAddress(QHostAddress::AnyIPv4)
            : QHostAddress(QHostAddress::AnyIPv6),
        0};
    if (const auto entry = entryFromKernel(local, nowhere))
        return *entry && (*entry)->state == listening ? std::optional((*entry)->owner) : std::nullopt;
    // The tables list a listener with an unspecified far end too.
    return ownerFromTables(local, nowhere);
}

OwnUserServer::OwnUserServer(const char* logCategory, Clock& clock, QObject* parent)
    : QTcpServer(parent)
    , m_log(logCategory)
    , m_clock(clock)
{
}

OwnUserServer::~OwnUserServer() = default;

bool OwnUserServer::listen(const QHostAddress& address, quint16 port)
{
    if (!QTcpServer::listen(address, port))
        return false;
    QTcpServer::pauseAccepting();
    m_waiting = std::make_unique<QSocketNotifier>(socketDescriptor(), QSocketNotifier::Read);
    connect(m_waiting.get(), &QSocketNotifier::activated, this, &OwnUserServer::acceptWaiting);
    return true;
}

void OwnUserServer::close()
{
    m_waiting.reset();
    m_retry = {};
    QTcpServer::close();
}

QTcpSocket* OwnUserServer::nextPendingConnection()
{
    auto* socket = QTcpServer::nextPendingConnection();
    // The base turns its own accepting on again whenever a connection is taken.
    if (isListening())
        QTcpServer::pauseAccepting();
    return socket;
}

// The undefined-behaviour sanitizer's type check opens a pipe of its own, which it cannot do here: this runs out of
// descriptors.
[[clang::no_sanitize("vptr")]] void OwnUserServer::setWaiting(bool isWaiting)
{
    m_waiting->setEnabled(isWaiting);
}

void OwnUserServer::acceptWaiting()
{
    for (;;) {
        const int descriptor = ::accept4(static_cast<int>(socketDescriptor()), nullptr, nullptr, SOCK_CLOEXEC);
        if (descriptor < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return;
            // Said once for each stretch of failures, not at every retry.
            if (!std::exchange(m_isFailing, true))
                m_log.error("Could not accept a connection, trying again every {} ms while it fails: {}",
                    std::chrono::duration_cast<std::chrono::milliseconds>(acceptRetry).count(),
                    QString::fromUtf8(std::strerror(errno)));
            setWaiting(false);
            m_retry = m_clock.after(acceptRetry, [this] { setWaiting(true); });
            return;
        }
        if (std::exchange(m_isFailing, false))
            m_log.info("Accepting connections again");
        const QPointer self(this);
        incomingConnection(descriptor);
        Q_EMIT newConnection();
        if (!self || !m_waiting)
            return;
    }
}

void OwnUserServer::incomingConnection(qintptr descriptor)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        ::close(static_cast<int>(descriptor));
        socket->deleteLater();
        return;
    }
    const auto& log = m_log;
    const auto refuse = [&] {
        socket->abort();
        socket->deleteLater();
    };
    if (!socket->peerAddress().isLoopback()) {
        log.warning("Refused a connection from outside this machine");
        return refuse();
    }
    try {
        // Seen from the peer, its own end is our peer address and its far end is our local address.
        const auto owner =
            tcpSocketOwner({socket->peerAddress(), socket->peerPort()}, {socket->localAddress(), socket->localPort()});
        if (!owner) {
            log.warning("Refused a connection from port {}, whose socket is gone", socket->peerPort());
            return refuse();
        }
        if (*owner != getuid()) {
            log.warning("Refused a connection from port {} of another user", socket->peerPort());
            return refuse();
        }
    } catch (const SocketOwnerError& error) {
        log.error("Refused a connection from port {}: its owner cannot be told ({})", socket->peerPort(),
            QString::fromUtf8(error.what()));
        return refuse();
    }
    admit(socket);
    addPendingConnection(socket);
}

void OwnUserServer::admit(QTcpSocket*) {}

} // namespace vocto
