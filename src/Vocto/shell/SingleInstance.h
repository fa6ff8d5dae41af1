#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

#include <memory>

namespace vocto {

/// What a later start asks of the running instance.
enum class InstanceCommand {
    raise,
    /// The key that the user bound in the desktop went down, went up, or was pressed where the desktop tells only
    /// presses.
    hotkeyPress,
    hotkeyRelease,
    hotkeyToggle,
};

/// One running Vocto per user and display. The first holds a lock and listens on a local socket, which only the same
/// user can reach; a later start asks it to show itself, or passes on the desktop's hotkey, and then ends.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    /// `name` tells apart the programs (and the tests) that each want one instance.
    explicit SingleInstance(const QString& name);

    bool isFirst() const { return m_server != nullptr; }
    /// Asks the running instance to show itself; true when it heard.
    bool raiseFirst() const { return send(m_socketName, InstanceCommand::raise); }
    /// Hands the command to the instance of that name that runs already, without taking the lock; true when it heard.
    static bool tell(const QString& name, InstanceCommand command);

Q_SIGNALS:
    /// Another start asked this instance to show itself.
    void raiseRequested();
    /// Another start passed on a key of the desktop's shortcuts.
    void hotkeyCommand(InstanceCommand command);

private:
    static QString socketName(const QString& name);
    static bool send(const QString& socketName, InstanceCommand command);
    void listen();
    void receive(const QByteArray& message);

    QString m_socketName;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace vocto
