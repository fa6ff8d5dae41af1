#include "VoctoDesktop/portal/Portal.h"

#include "VoctoKit/base/Log.h"

#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace vocto::portal {

namespace {

const Logger logger("portal");

const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

/// Unique among the requests of this process: the portal makes the request's object path of it.
QString nextToken()
{
    static int counter = 0;
    return QStringLiteral("vocto%1").arg(++counter);
}

/// The path at which the portal puts a request made with this token, as the portal's documentation gives it.
QString requestPath(const QDBusConnection& bus, const QString& token)
{
    auto sender = bus.baseService().mid(1);
    sender.replace('.', '_');
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

/// Settles the promise with the call's answer, or its error.
void settleOnAnswer(const QDBusPendingCall& call, Promise<QDBusMessage> answer)
{
    auto* watcher = new QDBusPendingCallWatcher(call);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [answer](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const auto reply = done->reply();
        if (reply.type() == QDBusMessage::ErrorMessage)
            answer.reject(PortalError(reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage()));
        else
            answer.resolve(reply);
    });
}

} // namespace

QDBusArgument& operator<<(QDBusArgument& argument, const Shortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Shortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument; // NOLINT(bugprone-return-const-ref-from-parameter): the form that QtDBus's streaming takes
}

void registerTypes()
{
    static const bool once = [] {
        qDBusRegisterMetaType<Shortcut>();
        qDBusRegisterMetaType<Shortcuts>();
        return true;
    }();
    Q_UNUSED(once);
}

Shortcuts shortcutsIn(const QVariant& value)
{
    registerTypes();
    if (value.canConvert<QDBusArgument>()) {
        const auto argument = value.value<QDBusArgument>();
        if (argument.currentSignature() == QLatin1String("a(sa{sv})"))
            return qdbus_cast<Shortcuts>(argument);
        return {};
    }
    return value.value<Shortcuts>();
}

QString handleIn(const QVariant& value)
{
    if (value.canConvert<QDBusObjectPath>() && value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}

QString sessionIn(const QVariantMap& created)
{
    auto session = handleIn(created.value("session_handle"));
    if (session.isEmpty())
        throw PortalError("The desktop gave no session.");
    return session;
}

Portal::Portal(QDBusConnection bus, QString interface, Clock& clock, QString service)
    : m_bus(std::move(bus))
    , m_interface(std::move(interface))
    , m_clock(clock)
    , m_service(std::move(service))
{
}

Task<std::optional<uint>> Portal::version(Duration limit)
{
    // Only copies are used once the call is under way: the owner may be gone when the answer comes.
    auto bus = m_bus;
    auto& clock = m_clock;
    const auto interface = m_interface;
    auto message = QDBusMessage::createMethodCall(m_service, desktopPath, "org.freedesktop.DBus.Properties", "Get");
    message << m_interface << QStringLiteral("version");
    const Promise<QDBusMessage> answer;
    settleOnAnswer(bus.asyncCall(message), answer);
    try {
        const auto reply = co_await clock.withTimeout(limit, answer.task());
        const auto arguments = reply.arguments();
        if (arguments.isEmpty())
            co_return std::nullopt;
        bool isNumber = false;
        const auto number = arguments.first().value<QDBusVariant>().variant().toUInt(&isNumber);
        co_return isNumber ? std::optional(number) : std::nullopt;
    } catch (const std::exception& error) {
        logger.info("The desktop offers no {} ({})", interface, error);
        co_return std::nullopt;
    }
}

Task<QVariantMap> Portal::request(QString method, QVariantList arguments, QVariantMap options, Duration limit)
{
    // Only copies are used once the call is under way: the owner may be gone when the answer comes.
    auto bus = m_bus;
    auto& clock = m_clock;
    const std::weak_ptr alive = m_alive;
    const auto service = m_service;
    const auto token = nextToken();
    options.insert("handle_token", token);
    arguments << options;

    const Promise<QVariantMap> response;
    const auto receiver = std::make_shared<ResponseReceiver>([response](uint code, const QVariantMap& results) {
        if (code == 0)
            response.resolve(results);
        else if (code == 1)
            response.reject(Refused());
        else
            response.reject(PortalError(QStringLiteral("The desktop could not do it (answer %1).").arg(code)));
    });
    QStringList subscribed;
    const auto subscribe = [&](const QString& path) {
        if (!subscribed.contains(path)
            && bus.connect(
                service, path, requestInterface, "Response", receiver.get(), SLOT(response(uint, QVariantMap))))
            subscribed << path;
    };
    subscribe(requestPath(bus, token));

    auto message = QDBusMessage::createMethodCall(service, desktopPath, m_interface, method);
    message.setArguments(arguments);
    const Promise<QDBusMessage> answer;
    settleOnAnswer(bus.asyncCall(message), answer);
    const auto unsubscribe = qScopeGuard([&] {
        for (const auto& path : subscribed)
            bus.disconnect(
                service, path, requestInterface, "Response", receiver.get(), SLOT(response(uint, QVariantMap)));
    });
    QString handle;
    try {
        const auto reply = co_await clock.withTimeout(limit, answer.task());
        // Portals older than the handle token answer with a path of their own.
        handle = reply.arguments().value(0).value<QDBusObjectPath>().path();
        if (alive.expired())
            throw Cancelled{};
        if (!handle.isEmpty())
            subscribe(handle);
        co_return co_await clock.withTimeout(limit, response.task());
    } catch (const TimedOut&) {
        if (!handle.isEmpty())
            bus.call(QDBusMessage::createMethodCall(service, handle, requestInterface, "Close"), QDBus::NoBlock);
        throw PortalError(QStringLiteral("The desktop did not answer %1 in time.").arg(method));
    }
}

Task<QDBusMessage> Portal::call(QString method, QVariantList arguments, Duration limit)
{
    auto bus = m_bus;
    auto& clock = m_clock;
    auto message = QDBusMessage::createMethodCall(m_service, desktopPath, m_interface, method);
    message.setArguments(arguments);
    const Promise<QDBusMessage> answer;
    settleOnAnswer(bus.asyncCall(message), answer);
    try {
        co_return co_await clock.withTimeout(limit, answer.task());
    } catch (const TimedOut&) {
        throw PortalError(QStringLiteral("The desktop did not answer %1 in time.").arg(method));
    }
}

Task<> retried(const Lifetime* lifetime, Clock* clock, int attempts, Duration pause, std::function<bool()> stale,
    std::function<Task<>()> attempt, std::function<void(const std::exception&)> failed)
{
    for (int count = 1;; ++count) {
        try {
            co_await lifetime->guard(attempt());
            co_return;
        } catch (const Refused&) {
            throw;
        } catch (const std::exception& error) {
            if (stale() || count == attempts)
                throw;
            failed(error);
        }
        if (pause > 0ms)
            co_await lifetime->guard(clock->sleep(pause));
        if (stale())
            co_return;
        pause *= 2;
    }
}

void Portal::closeSession(const QString& handle) const
{
    if (handle.isEmpty())
        return;
    auto bus = m_bus;
    bus.call(QDBusMessage::createMethodCall(m_service, handle, sessionInterface, "Close"), QDBus::NoBlock);
}

} // namespace vocto::portal
