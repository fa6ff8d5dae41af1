#include "FakePortal.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QUuid>

namespace vocto::testing_portal {

namespace {

const QString portalPath = "/org/freedesktop/portal/desktop";

QString requestPath(const QString& sender, const QString& token)
{
    auto name = sender.mid(1);
    name.replace('.', '_');
    return QString("%1/request/%2/%3").arg(portalPath, name, token);
}

} // namespace

QVariantMap mapOf(const QVariant& value)
{
    if (value.canConvert<QDBusArgument>() && value.metaType() == QMetaType::fromType<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

FakePortal::FakePortal()
    : m_service("org.vocto.test.p" + QUuid::createUuid().toString(QUuid::Id128))
{
    attach();
}

FakePortal::~FakePortal()
{
    detach();
}

void FakePortal::detach()
{
    // Calls that reached the bus's thread wait as events for this object, and such an event may not outlive the
    // connection: they are dropped while it still stands.
    QDBusConnection(m_connectionName).unregisterObject(portalPath, QDBusConnection::UnregisterTree);
    QCoreApplication::removePostedEvents(this);
    QDBusConnection::disconnectFromBus(m_connectionName);
}

void FakePortal::attach()
{
    m_connectionName = "fake-portal-" + QUuid::createUuid().toString(QUuid::Id128);
    auto bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName);
    bus.registerVirtualObject(portalPath, this, QDBusConnection::SubPath);
    bus.registerService(m_service);
}

void FakePortal::restart()
{
    detach();
    attach();
}

std::vector<FakePortal::Call> FakePortal::callsOf(const QString& method) const
{
    std::vector<Call> found;
    for (const auto& call : m_calls)
        if (call.method == method)
            found.push_back(call);
    return found;
}

void FakePortal::broadcast(const QString& interface, const QString& name, const QVariantList& arguments)
{
    auto signal = QDBusMessage::createSignal(portalPath, interface, name);
    signal.setArguments(arguments);
    QDBusConnection(m_connectionName).send(signal);
}

void FakePortal::closeSession(const QString& handle)
{
    auto signal = QDBusMessage::createSignal(handle, "org.freedesktop.portal.Session", "Closed");
    signal << QVariantMap();
    QDBusConnection(m_connectionName).send(signal);
}

QString FakePortal::introspect(const QString&) const
{
    return {};
}

void FakePortal::answerHeld()
{
    for (const auto& [connection, message] : std::exchange(m_held, {}))
        connection.send(message.createReply());
}

bool FakePortal::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    m_calls.push_back({message.member(), message.arguments(), message.path()});
    if (message.interface() == "org.freedesktop.DBus.Properties" && message.member() == "Get") {
        const auto interface = message.arguments().value(0).toString();
        const auto version = m_versions.find(interface);
        if (version == m_versions.end())
            connection.send(message.createErrorReply(QDBusError::UnknownInterface, "no such interface"));
        else
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(version->second))));
        return true;
    }
    const auto answer = m_answers.contains(message.member()) ? m_answers.at(message.member()) : Answer{};
    if (answer.kind == Answer::Kind::fail) {
        connection.send(message.createErrorReply(QDBusError::Failed, "the portal failed"));
        return true;
    }
    const auto options = message.arguments().isEmpty() ? QVariantMap() : mapOf(message.arguments().last());
    if (!options.contains("handle_token")) {
        // A plain method, such as a key of the remote keyboard, or a session's Close.
        if (answer.kind == Answer::Kind::silent)
            m_held.emplace_back(connection, message);
        else
            connection.send(message.createReply());
        return true;
    }
    const auto path = requestPath(message.service(), options.value("handle_token").toString());
    connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(path))));
    if (answer.kind == Answer::Kind::silent)
        return true;
    auto results = answer.results;
    if (message.member() == "CreateSession" && !results.contains("session_handle")) {
        m_lastSession = QString("%1/session/%2/s%3")
                            .arg(portalPath, requestPath(message.service(), "x").section('/', -2, -2))
                            .arg(++m_sessions);
        results.insert("session_handle", m_lastSession);
    }
    if (!answer.announced.isEmpty())
        broadcast("org.freedesktop.portal.GlobalShortcuts", "ShortcutsChanged",
            {message.arguments().value(0), answer.announced.value("shortcuts")});
    auto response = QDBusMessage::createSignal(path, "org.freedesktop.portal.Request", "Response");
    response << answer.code << results;
    connection.send(response);
    return true;
}

} // namespace vocto::testing_portal
