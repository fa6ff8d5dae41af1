#include "VoctoDesktop/portal/PortalIdentity.h"

#include "VoctoKit/base/Log.h"

#include <QDBusConnectionInterface>

namespace vocto {

namespace {

const Logger logger("portal");

const QString registryInterface = QStringLiteral("org.freedesktop.host.portal.Registry");

/// The portal may have to be started for the call, which takes a moment at login.
constexpr int answerMilliseconds = 5000;

} // namespace

PortalIdentity::PortalIdentity(QDBusConnection bus, QString desktopFileId, QString service)
    : m_bus(std::move(bus))
    , m_desktopFileId(std::move(desktopFileId))
    , m_service(std::move(service))
    , m_watcher(m_service, m_bus, QDBusServiceWatcher::WatchForOwnerChange)
{
    connect(&m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& newOwner) {
            // Our own call starts a portal that is not running yet: that one already has the name.
            if (newOwner.isEmpty() || newOwner == m_owner)
                return;
            m_owner.clear();
            tell();
        });
    tell();
}

void PortalIdentity::tell()
{
    auto message = QDBusMessage::createMethodCall(m_service, portal::desktopPath, registryInterface, "Register");
    message << m_desktopFileId << QVariantMap{};
    const auto reply = m_bus.call(message, QDBus::Block, answerMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        // Portals before 1.20 have no registry, and a program run from its build has no installed desktop file: the
        // portal then knows the program by its process alone, as before.
        logger.info("The desktop's portal does not know Vocto by name: {}", reply.errorMessage());
        return;
    }
    const auto owner = m_bus.interface()->serviceOwner(m_service);
    m_owner = owner.isValid() ? owner.value() : QString();
    logger.info("The desktop's portal knows Vocto as {}", m_desktopFileId);
}

} // namespace vocto
