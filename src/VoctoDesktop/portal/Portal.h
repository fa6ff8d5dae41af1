#pragma once

#include "VoctoKit/base/Clock.h"
#include "VoctoKit/base/Error.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QVariantMap>

#include <memory>

namespace vocto::portal {

inline const QString desktopService = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString desktopPath = QStringLiteral("/org/freedesktop/portal/desktop");
inline const QString sessionInterface = QStringLiteral("org.freedesktop.portal.Session");

/// The desktop's portal failed, answered nothing in time, or is not there.
class PortalError : public Error {
public:
    using Error::Error;
};

/// The user said no in the desktop's dialog, or closed it.
class Refused : public PortalError {
public:
    Refused()
        : PortalError("The request was refused.")
    {
    }
};

/// A global shortcut as the portal speaks of it: an id of ours, and what the desktop says about it.
struct Shortcut {
    QString id;
    QVariantMap properties;
};
using Shortcuts = QList<Shortcut>;

QDBusArgument& operator<<(QDBusArgument& argument, const Shortcut& shortcut);
const QDBusArgument& operator>>(const QDBusArgument& argument, Shortcut& shortcut);
/// Makes the shortcut types known to the bus; any number of calls.
void registerTypes();
/// The shortcuts of a portal's answer or signal; none when it holds something else.
Shortcuts shortcutsIn(const QVariant& value);
/// A session handle, whether the portal sends it as an object path or as a string.
QString handleIn(const QVariant& value);
/// The session that a CreateSession request gave; throws when it gave none.
QString sessionIn(const QVariantMap& created);

/// One interface of the desktop's portal service. Its requests answer through a Request object's Response signal,
/// which is subscribed to before the call, so that a quick answer is never missed.
class Portal {
public:
    Portal(QDBusConnection bus, QString interface, Clock& clock, QString service = desktopService);

    QDBusConnection bus() const { return m_bus; }
    const QString& service() const { return m_service; }
    const QString& interface() const { return m_interface; }

    /// The interface's version, or none when the service does not offer it (or is not there).
    Task<std::optional<uint>> version(Duration limit);
    /// A method that answers through a Request: the options, last of the arguments, get our handle token. Throws
    /// `Refused` when the user said no.
    Task<QVariantMap> request(QString method, QVariantList arguments, QVariantMap options, Duration limit);
    /// A method that answers at once.
    Task<QDBusMessage> call(QString method, QVariantList arguments, Duration limit);
    /// Ends a session of ours, if the portal still holds it.
    void closeSession(const QString& handle) const;

private:
    QDBusConnection m_bus;
    QString m_interface;
    Clock& m_clock;
    QString m_service;
    /// Gone with the portal object: an answer that comes later wakes a request that must not start a timer on a clock
    /// that may be gone too.
    std::shared_ptr<std::monostate> m_alive = std::make_shared<std::monostate>();
};

/// Runs `attempt` up to `attempts` times until it succeeds, `pause` after the first failure and twice as long after
/// each next one: a portal that has just been started by our request, or at login with the desktop, may fail its first
/// ones for several seconds. `failed` hears each failure that is asked again. A refusal, a failure once `stale` says
/// the owner moved on, and the last failure reach the caller; every wait is guarded by the owner's `lifetime`.
Task<> retried(const Lifetime* lifetime, Clock* clock, int attempts, Duration pause, std::function<bool()> stale,
    std::function<Task<>()> attempt, std::function<void(const std::exception&)> failed);

/// Receives one Request's Response.
class ResponseReceiver final : public QObject {
    Q_OBJECT

public:
    explicit ResponseReceiver(std::function<void(uint, QVariantMap)> onResponse)
        : m_onResponse(std::move(onResponse))
    {
    }

public Q_SLOTS:
    void response(uint code, const QVariantMap& results) { m_onResponse(code, results); }

private:
    std::function<void(uint, QVariantMap)> m_onResponse;
};

} // namespace vocto::portal

Q_DECLARE_METATYPE(vocto::portal::Shortcut)
