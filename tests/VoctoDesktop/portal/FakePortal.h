#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>

namespace vocto::testing_portal {

/// An a{sv} argument as a virtual object receives it.
QVariantMap mapOf(const QVariant& value);

/// What the portal does with one method.
struct Answer {
    enum class Kind {
        /// Returns the request's path, then sends its Response with this code and these results.
        respond,
        /// Returns the request's path and never sends a Response; a plain method's call waits for `answerHeld`.
        silent,
        /// Answers the call with a D-Bus error.
        fail,
    };
    Kind kind = Kind::respond;
    uint code = 0;
    QVariantMap results;
    /// Shortcuts (as in `results`) that the portal announces for the call's session before it responds.
    QVariantMap announced;
};

/// A desktop portal on the session bus under a name of its own, on a connection of its own, so that the code under test
/// talks to it as to the desktop's. It answers as each test scripts it and records every call.
class FakePortal final : public QDBusVirtualObject {
    Q_OBJECT

public:
    FakePortal();
    ~FakePortal() override;

    QString service() const { return m_service; }
    /// The session bus as the code under test uses it.
    static QDBusConnection clientBus() { return QDBusConnection::sessionBus(); }

    /// Sets how `method` of any interface answers; unscripted requests respond with code 0 and no results.
    void script(const QString& method, Answer answer) { m_answers[method] = std::move(answer); }
    void setVersion(const QString& interface, uint version) { m_versions[interface] = version; }

    /// The calls so far, in order: the method's name and its arguments.
    struct Call {
        QString method;
        QVariantList arguments;
        QString path;
    };
    const std::vector<Call>& calls() const { return m_calls; }
    std::vector<Call> callsOf(const QString& method) const;
    /// The session handle that CreateSession gave last.
    QString lastSession() const { return m_lastSession; }

    /// Sends a signal of the portal's main object, as the desktop's portal broadcasts it.
    void broadcast(const QString& interface, const QString& name, const QVariantList& arguments);
    /// Answers the plain calls that were held.
    void answerHeld();
    /// Ends a session, as the desktop does when the user withdraws it.
    void closeSession(const QString& handle);
    /// Goes off the bus and comes back, as a portal that crashes and is started again.
    void restart();

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    void attach();
    void detach();

    QString m_service;
    QString m_connectionName;
    std::map<QString, Answer> m_answers;
    std::map<QString, uint> m_versions;
    std::vector<Call> m_calls;
    std::vector<std::pair<QDBusConnection, QDBusMessage>> m_held;
    QString m_lastSession;
    int m_sessions = 0;
};

} // namespace vocto::testing_portal
