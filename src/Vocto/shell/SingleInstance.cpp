#include "Vocto/shell/SingleInstance.h"

#include "VoctoKit/base/Log.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

#include <algorithm>
#include <array>

#include <unistd.h>

namespace vocto {

namespace {

const Logger logger("app");
constexpr int waitLimitMs = 2000;

/// One line a connection, in the order of the commands.
constexpr std::array<std::pair<InstanceCommand, const char*>, 4> messages{{
    {InstanceCommand::raise, "raise"},
    {InstanceCommand::hotkeyPress, "hotkey-press"},
    {InstanceCommand::hotkeyRelease, "hotkey-release"},
    {InstanceCommand::hotkeyToggle, "hotkey-toggle"},
}};

QString runtimeFolder()
{
    auto folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

} // namespace

QString SingleInstance::socketName(const QString& name)
{
    return QString("%1-%2-%3").arg(name).arg(getuid()).arg(qEnvironmentVariable("DISPLAY").remove(':'));
}

SingleInstance::SingleInstance(const QString& name)
    : m_socketName(socketName(name))
    , m_lock(runtimeFolder() + '/' + m_socketName + ".lock")
{
    // A lock left by a killed instance is stale and taken over; one held by a live process is not.
    m_lock.setStaleLockTime(0);
    if (m_lock.tryLock())
        listen();
}

void SingleInstance::listen()
{
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket of that name is left over from an instance that was killed.
    QLocalServer::removeServer(m_socketName);
    if (!m_server->listen(m_socketName)) {
        logger.warning("Cannot listen for later starts: {}", m_server->errorString());
        return;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
        while (auto* connection = m_server->nextPendingConnection()) {
            connect(connection, &QLocalSocket::readyRead, this, [this, connection] {
                if (!connection->canReadLine()) {
                    if (connection->bytesAvailable() > 64)
                        connection->disconnectFromServer();
                    return;
                }
                receive(connection->readLine(64).trimmed());
                connection->disconnectFromServer();
            });
            connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
        }
    });
}

void SingleInstance::receive(const QByteArray& message)
{
    const auto known = std::ranges::find(messages, message, [](const auto& entry) { return QByteArray(entry.second); });
    if (known == messages.end()) {
        // Only the same user reaches the socket, but an older or newer Vocto may ask for what this one lacks.
        logger.warning("A later start asked for something unknown: {}", message.left(32));
        return;
    }
    if (known->first == InstanceCommand::raise)
        Q_EMIT raiseRequested();
    else
        Q_EMIT hotkeyCommand(known->first);
}

bool SingleInstance::tell(const QString& name, InstanceCommand command)
{
    return send(socketName(name), command);
}

bool SingleInstance::send(const QString& socketName, InstanceCommand command)
{
    QLocalSocket socket;
    socket.connectToServer(socketName);
    if (!socket.waitForConnected(waitLimitMs))
        return false;
    const auto entry = std::ranges::find(messages, command, &std::pair<InstanceCommand, const char*>::first);
    socket.write(QByteArray(entry->second) + '\n');
    return socket.waitForBytesWritten(waitLimitMs);
}

} // namespace vocto
