#include "VoctoDesktop/wayland/SwayWindowFocus.h"

#include "VoctoKit/base/Log.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>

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

using Clock = std::chrono::steady_clock;

/// What is left of the time until the deadline, for Qt's waits; none once it has passed.
std::optional<int> msecsUntil(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? std::optional(int(left)) : std::nullopt;
}

/// The next `size` bytes, or none when they do not all come before the deadline.
std::optional<QByteArray> receive(QLocalSocket& socket, qint64 size, Clock::time_point deadline)
{
    QByteArray data;
    while (data.size() < size) {
        if (socket.bytesAvailable() == 0) {
            const auto left = msecsUntil(deadline);
            if (!left || !socket.waitForReadyRead(*left))
                return std::nullopt;
        }
        data += socket.read(size - data.size());
    }
    return data;
}

/// sway's answer to a message of that type, or none.
std::optional<QByteArray> ask(const QString& socketPath, std::uint32_t type, std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (const auto left = msecsUntil(deadline); !left || !socket.waitForConnected(*left))
        return std::nullopt;

    QByteArray message(magic, magicSize);
    const std::uint32_t header[] = {0, type};
    message.append(reinterpret_cast<const char*>(header), sizeof header);
    socket.write(message);
    if (const auto left = msecsUntil(deadline); !left || !socket.waitForBytesWritten(*left))
        return std::nullopt;
    const auto reply = receive(socket, headerSize, deadline);
    if (!reply || !reply->startsWith(QByteArrayView(magic, magicSize)))
        return std::nullopt;
    std::uint32_t length = 0;
    std::uint32_t replyType = 0;
    std::memcpy(&length, reply->constData() + magicSize, sizeof length);
    std::memcpy(&replyType, reply->constData() + magicSize + sizeof length, sizeof replyType);
    if (replyType != type || length > largestAnswer)
        return std::nullopt;
    return receive(socket, length, deadline);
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
