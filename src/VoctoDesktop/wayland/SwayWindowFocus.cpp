#include "VoctoDesktop/wayland/SwayWindowFocus.h"

#include "VoctoKit/base/Log.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace vocto {

namespace {

const Logger logger("wayland");

constexpr char magic[] = "i3-ipc";
constexpr std::size_t magicSize = sizeof magic - 1;
constexpr std::size_t headerSize = magicSize + 2 * sizeof(std::uint32_t);
constexpr std::uint32_t getTree = 4;
/// Far beyond any desktop's tree; a longer answer is no answer of sway's.
constexpr std::uint32_t largestAnswer = 64 << 20;

class Socket {
public:
    explicit Socket(int fd)
        : m_fd(fd)
    {
    }
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

using Clock = std::chrono::steady_clock;

/// Waits until the socket is ready for `events`, until the deadline.
bool await(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd entry{fd, events, 0};
        const auto ready = ::poll(&entry, 1, int(left));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

bool sendAll(int fd, const QByteArray& data, Clock::time_point deadline)
{
    qsizetype sent = 0;
    while (sent < data.size()) {
        if (!await(fd, POLLOUT, deadline))
            return false;
        const auto written = ::send(fd, data.constData() + sent, std::size_t(data.size() - sent), MSG_NOSIGNAL);
        if (written < 0 && errno != EINTR && errno != EAGAIN)
            return false;
        if (written > 0)
            sent += written;
    }
    return true;
}

bool receiveAll(int fd, char* data, std::size_t size, Clock::time_point deadline)
{
    std::size_t received = 0;
    while (received < size) {
        if (!await(fd, POLLIN, deadline))
            return false;
        const auto read = ::recv(fd, data + received, size - received, 0);
        if (read == 0 || (read < 0 && errno != EINTR && errno != EAGAIN))
            return false;
        if (read > 0)
            received += std::size_t(read);
    }
    return true;
}

/// sway's answer to a message of that type, or an error.
std::optional<QByteArray> ask(const QString& socketPath, std::uint32_t type, std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const auto path = socketPath.toLocal8Bit();
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const Socket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.fd() < 0)
        return std::nullopt;
    if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        && (errno != EINPROGRESS || !await(socket.fd(), POLLOUT, deadline)))
        return std::nullopt;

    QByteArray message(magic, magicSize);
    const std::uint32_t header[] = {0, type};
    message.append(reinterpret_cast<const char*>(header), sizeof header);
    if (!sendAll(socket.fd(), message, deadline))
        return std::nullopt;
    char reply[headerSize];
    if (!receiveAll(socket.fd(), reply, headerSize, deadline) || std::memcmp(reply, magic, magicSize) != 0)
        return std::nullopt;
    std::uint32_t length = 0;
    std::uint32_t replyType = 0;
    std::memcpy(&length, reply + magicSize, sizeof length);
    std::memcpy(&replyType, reply + magicSize + sizeof length, sizeof replyType);
    if (replyType != type || length > largestAnswer)
        return std::nullopt;
    QByteArray payload(qsizetype(length), Qt::Uninitialized);
    if (!receiveAll(socket.fd(), payload.data(), length, deadline))
        return std::nullopt;
    return payload;
}

} // namespace

SwayWindowFocus::SwayWindowFocus(QString socketPath, std::chrono::milliseconds limit)
    : m_socketPath(std::move(socketPath))
    , m_limit(limit)
{
}

std::optional<std::uint64_t> SwayWindowFocus::focusedWindow() const
{
    const auto answer = ask(m_socketPath, getTree, m_limit);
    if (!answer) {
        logger.warning("sway did not tell which window has the focus");
        return std::nullopt;
    }
    QJsonParseError error;
    const auto tree = QJsonDocument::fromJson(*answer, &error);
    if (!tree.isObject()) {
        logger.warning("sway's tree of windows could not be read: {}", error.errorString());
        return std::nullopt;
    }
    return focusedNode(tree.object());
}

std::optional<std::uint64_t> SwayWindowFocus::focusedNode(const QJsonObject& tree)
{
    // Depth first, without recursion: a tree that came over a socket may be deep.
    std::vector<QJsonObject> pending{tree};
    while (!pending.empty()) {
        const auto node = std::move(pending.back());
        pending.pop_back();
        if (node.value("focused").toBool()) {
            // A node's id is never given to another while sway runs; the process sets a window of a program apart
            // from one of the next sway.
            const auto id = std::uint64_t(node.value("id").toInteger());
            const auto process = std::uint64_t(node.value("pid").toInteger());
            return process << 32 | (id & 0xffffffffU);
        }
        for (const auto* children : {"nodes", "floating_nodes"})
            for (const auto& child : node.value(children).toArray())
                pending.push_back(child.toObject());
    }
    return std::nullopt;
}

} // namespace vocto
