#include "support/ScriptedHub.h"

#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace vocto {

namespace {

/// What the socket may hold unsent before the hub waits for the client to read.
constexpr qint64 sendAhead = 512 * 1024;
constexpr qint64 chunkBytes = 64 * 1024;

QByteArray reasonPhrase(int status)
{
    static const QMap<int, QByteArray> phrases{
        {200, "OK"}, {302, "Found"}, {404, "Not Found"}, {500, "Internal Server Error"}};
    return phrases.value(status, "Status");
}

} // namespace

ScriptedHub::File ScriptedHub::File::contents(const QByteArray& body, int status)
{
    File file;
    file.status = status;
    file.size = body.size();
    file.bytes = [body](qint64 offset, qint64 length) { return body.mid(offset, length); };
    file.contentType = body.trimmed().startsWith('<') ? "text/html; charset=utf-8" : "application/octet-stream";
    return file;
}

ScriptedHub::File ScriptedHub::File::generated(const QByteArray& head, qint64 size)
{
    File file;
    file.size = size;
    file.bytes = [head](qint64 offset, qint64 length) {
        QByteArray chunk(length, 'w');
        for (qint64 index = offset; index < std::min<qint64>(head.size(), offset + length); ++index)
            chunk[index - offset] = head.at(index);
        return chunk;
    };
    return file;
}

ScriptedHub::File ScriptedHub::File::fromDisk(const QString& path)
{
    File file;
    file.size = QFileInfo(path).size();
    file.bytes = [path](qint64 offset, qint64 length) {
        QFile source(path);
        if (!source.open(QIODevice::ReadOnly) || !source.seek(offset))
            return QByteArray();
        return source.read(length);
    };
    return file;
}

ScriptedHub::File ScriptedHub::File::redirect(const QUrl& target)
{
    File file = contents({}, 302);
    file.location = target;
    return file;
}

ScriptedHub::File ScriptedHub::File::cutAfter(qint64 bytes) const
{
    File file = *this;
    file.end = End::cut;
    file.endAfter = bytes;
    return file;
}

ScriptedHub::File ScriptedHub::File::stallAfter(qint64 bytes) const
{
    File file = *this;
    file.end = End::stall;
    file.endAfter = bytes;
    return file;
}

ScriptedHub::File ScriptedHub::File::withoutLength() const
{
    auto file = *this;
    file.announcesLength = false;
    return file;
}

/// Lives on the hub's thread: one answer per connection, the body sent as the client reads it.
class ScriptedHub::Server final : public QTcpServer {
    Q_OBJECT

public:
    explicit Server(ScriptedHub& hub)
        : m_hub(hub)
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (auto* socket = nextPendingConnection())
                accept(socket);
        });
    }

    /// On the hub's thread: drops every connection, then tells the waiting owner under a lock that the thread
    /// checker sees.
    Q_INVOKABLE void shutDown()
    {
        close();
        qDeleteAll(findChildren<QTcpSocket*>());
        const std::lock_guard lock(m_hub.m_mutex);
        m_hub.m_stopped = true;
        m_hub.m_wake.notify_one();
    }

private:
    struct Answer {
        File file;
        qint64 sent = 0;
        qint64 last = 0;
    };

    void accept(QTcpSocket* socket)
    {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
            if (request->contains("\r\n\r\n"))
                return;
            request->append(socket->readAll());
            if (request->contains("\r\n\r\n"))
                answer(socket, *request);
        });
    }

    File find(const QString& path)
    {
        const std::lock_guard lock(m_hub.m_mutex);
        ++m_hub.m_requests[path];
        return m_hub.m_files.contains(path) ? m_hub.m_files.value(path) : File::contents("Not found", 404);
    }

    void answer(QTcpSocket* socket, const QByteArray& request)
    {
        const auto line = request.left(request.indexOf("\r\n")).split(' ');
        const auto path = line.size() > 1 ? QString::fromUtf8(line.at(1)) : QString();
        auto answer = std::make_shared<Answer>(Answer{find(path)});
        const auto& file = answer->file;
        answer->last = file.end == File::End::complete ? file.size : std::min(file.endAfter, file.size);
        QByteArray head = "HTTP/1.1 " + QByteArray::number(file.status) + ' ' + reasonPhrase(file.status) + "\r\n";
        if (file.announcesLength)
            head += "Content-Length: " + QByteArray::number(file.size) + "\r\n";
        head += "Content-Type: " + file.contentType + "\r\nConnection: close\r\n";
        if (file.location.isValid())
            head += "Location: " + file.location.toEncoded() + "\r\n";
        socket->write(head + "\r\n");
        connect(socket, &QTcpSocket::bytesWritten, this, [socket, answer] { sendMore(socket, *answer); });
        sendMore(socket, *answer);
    }

    static void sendMore(QTcpSocket* socket, Answer& answer)
    {
        while (answer.sent < answer.last && socket->bytesToWrite() < sendAhead) {
            const auto length = std::min(chunkBytes, answer.last - answer.sent);
            socket->write(answer.file.bytes(answer.sent, length));
            answer.sent += length;
        }
        if (answer.sent < answer.last || socket->bytesToWrite() > 0)
            return;
        if (answer.file.end == File::End::stall)
            return;
        socket->disconnectFromHost();
    }

    ScriptedHub& m_hub;
};

ScriptedHub::ScriptedHub()
    : m_server(new Server(*this))
{
    // Listening before the thread starts leaves nothing to hand over between the two threads but the start itself.
    m_server->listen(QHostAddress::LocalHost);
    m_origin = QUrl(QString("http://127.0.0.1:%1").arg(m_server->serverPort()));
    m_thread.setObjectName("scripted hub");
    m_server->moveToThread(&m_thread);
    m_thread.start();
}

ScriptedHub::~ScriptedHub()
{
    QMetaObject::invokeMethod(m_server, "shutDown", Qt::QueuedConnection);
    {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return m_stopped; });
    }
    m_thread.quit();
    m_thread.wait();
    delete m_server;
}

void ScriptedHub::serve(const QString& path, const File& file)
{
    const std::lock_guard lock(m_mutex);
    m_files.insert(path, file);
}

int ScriptedHub::requestCount(const QString& path) const
{
    const std::lock_guard lock(m_mutex);
    return m_requests.value(path);
}

} // namespace vocto

#include "ScriptedHub.moc"
