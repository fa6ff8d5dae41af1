#include "NotificationInbox.h"

#include <QDBusConnection>

namespace vocto::e2e {

namespace {
const QString service = "org.freedesktop.Notifications";
const QString path = "/org/freedesktop/Notifications";
} // namespace

NotificationInbox::NotificationInbox()
{
    auto bus = QDBusConnection::sessionBus();
    m_serving = bus.registerObject(path, this, QDBusConnection::ExportAllSlots) && bus.registerService(service);
}

NotificationInbox::~NotificationInbox()
{
    auto bus = QDBusConnection::sessionBus();
    bus.unregisterService(service);
    bus.unregisterObject(path);
}

uint NotificationInbox::Notify(const QString&, uint, const QString&, const QString& title, const QString& body,
    const QStringList&, const QVariantMap&, int)
{
    m_received << Notification{title, body};
    return uint(m_received.size());
}

QString NotificationInbox::GetServerInformation(QString& vendor, QString& version, QString& specification) const
{
    vendor = "tests";
    version = "1";
    specification = "1.2";
    return "inbox";
}

} // namespace vocto::e2e
