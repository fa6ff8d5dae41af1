#pragma once

#include "VoctoDesktop/portal/Portal.h"

#include <QDBusServiceWatcher>

namespace vocto {

/// Names Vocto to the desktop's portal by its installed desktop file, since no sandbox names a program that the user
/// installed as a package: GNOME 48 gives its shortcuts only to a named program, and every desktop lists the name in
/// its settings. The portal takes the name only before any other call of the connection, so this comes first, and
/// again for a portal that starts anew.
class PortalIdentity final : public QObject {
    Q_OBJECT

public:
    PortalIdentity(QDBusConnection bus, QString desktopFileId, QString service = portal::desktopService);

    /// Whether the portal that runs now knows the name.
    bool isKnown() const { return !m_owner.isEmpty(); }

private:
    void tell();

    QDBusConnection m_bus;
    QString m_desktopFileId;
    QString m_service;
    QDBusServiceWatcher m_watcher;
    /// The portal process that took the name.
    QString m_owner;
};

} // namespace vocto
