#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace vocto::e2e {

/// Stands in for the desktop's notifications on the test's session bus, and keeps what the programs asked it to show.
class NotificationInbox final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notification {
        QString title;
        QString body;
    };

    NotificationInbox();
    ~NotificationInbox() override;
    NotificationInbox(const NotificationInbox&) = delete;
    NotificationInbox& operator=(const NotificationInbox&) = delete;

    /// False when another program shows the bus's notifications already.
    bool isServing() const { return m_serving; }
    const QList<Notification>& received() const { return m_received; }

public Q_SLOTS:
    uint Notify(const QString& application, uint replaces, const QString& icon, const QString& title,
        const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout);
    QStringList GetCapabilities() const { return {"body"}; }
    void CloseNotification(uint) {}
    QString GetServerInformation(QString& vendor, QString& version, QString& specification) const;

private:
    bool m_serving = false;
    QList<Notification> m_received;
};

} // namespace vocto::e2e
