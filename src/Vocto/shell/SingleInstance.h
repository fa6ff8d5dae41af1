#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

#include <memory>

namespace vocto {

/// One running Vocto per user and display. The first holds a lock and listens on a local socket; a later start asks
/// it to show itself and then ends.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    /// `name` tells apart the programs (and the tests) that each want one instance.
    explicit SingleInstance(const QString& name);

    bool isFirst() const { return m_server != nullptr; }
    /// Asks the running instance to show itself; true when it heard.
    bool raiseFirst() const;

Q_SIGNALS:
    /// Another start asked this instance to show itself.
    void raiseRequested();

private:
    void listen();

    QString m_socketName;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace vocto
