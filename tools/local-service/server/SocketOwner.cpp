#include "server/SocketOwner.h"

#include <QFile>
#include <QtEndian>

#include <cstring>

namespace vocto::local {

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
    if (!table.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Files under /proc report no size: read to the end.
    return table.readAll();
}

Endpoint mapped(const Endpoint& endpoint)
{
    return {QHostAddress("::ffff:" + endpoint.address.toString()), endpoint.port};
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

} // namespace vocto::local
