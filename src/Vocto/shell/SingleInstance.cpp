#include "Vocto/shell/SingleInstance.h"

#include "VoctoKit/base/Log.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace vocto {

namespace {

const Logger logger("app");
constexpr auto raiseMessage = "raise\n";
constexpr int waitLimitMs = 2000;

QString runtimeFolder()
{
    auto folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

} // namespace

SingleInstance::SingleInstance(const QString& name)
    : m_socketName(QString("%1-%2-%3").arg(name).arg(getuid()).arg(qEnvironmentVariable("DISPLAY").remove(':')))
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
                if (connection->readAll().startsWith("raise"))
                    Q_EMIT raiseRequested();
                connection->disconnectFromServer();
            });
            connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
        }
    });
}

bool SingleInstance::raiseFirst() const
{
    QLocalSocket socket;
    socket.connectToServer(m_socketName);
    if (!socket.waitForConnected(waitLimitMs))
        return false;
    socket.write(raiseMessage);
    return socket.waitForBytesWritten(waitLimitMs);
}

} // namespace vocto
