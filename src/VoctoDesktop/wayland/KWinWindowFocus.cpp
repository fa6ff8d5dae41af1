#include "VoctoDesktop/wayland/KWinWindowFocus.h"

#include "VoctoKit/base/Log.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

namespace vocto {

namespace {

const Logger logger("wayland");

const QString scriptingPath = "/Scripting";
const QString scriptingInterface = "org.kde.kwin.Scripting";
/// KWin answers at once; a longer wait at the end would hold up quitting.
constexpr int unloadLimitMilliseconds = 2000;

} // namespace

KWinWindowFocus::KWinWindowFocus(QDBusConnection bus, QString service)
    : m_bus(std::move(bus))
    , m_service(std::move(service))
    , m_watcher(m_service, m_bus, QDBusServiceWatcher::WatchForOwnerChange)
    , m_script(QDir::temp().filePath("vocto-window-focus-XXXXXX.js"))
{
    connect(&m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& owner) { attach(owner); });
}

std::unique_ptr<KWinWindowFocus> KWinWindowFocus::load(QDBusConnection bus, QString service)
{
    if (!bus.isConnected() || !bus.interface())
        return nullptr;
    std::unique_ptr<KWinWindowFocus> focus(new KWinWindowFocus(bus, std::move(service)));
    const auto text = script(bus.baseService()).toUtf8();
    if (!focus->m_script.open() || focus->m_script.write(text) != text.size() || !focus->m_script.flush()) {
        logger.warning(
            "The script that tells KWin's active window could not be written: {}", focus->m_script.errorString());
        return nullptr;
    }
    if (!bus.registerObject(objectPath, focus.get(), QDBusConnection::ExportScriptableSlots)) {
        logger.warning(
            "The bus did not take the object that hears KWin's active window: {}", bus.lastError().message());
        return nullptr;
    }
    focus->attach(bus.interface()->serviceOwner(focus->m_service));
    return focus;
}

KWinWindowFocus::~KWinWindowFocus()
{
    m_bus.unregisterObject(objectPath);
    if (m_owner.isEmpty())
        return;
    auto unload = QDBusMessage::createMethodCall(m_service, scriptingPath, scriptingInterface, "unloadScript");
    unload << QString(pluginName);
    m_bus.call(unload, QDBus::Block, unloadLimitMilliseconds);
}

QString KWinWindowFocus::script(const QString& recipient)
{
    // The name as a quoted string of the script's own language.
    const auto quoted = QString::fromUtf8(QJsonDocument(QJsonArray{recipient}).toJson(QJsonDocument::Compact));
    return QString(R"((function () {
    const recipient = %1[0];
    function report(window) {
        callDBus(recipient, "%2", "com.marden.vocto.WindowFocus", "activated",
            window ? String(window.internalId) : "", window ? String(window.pid) : "");
    }
    // KWin 6 calls its windows what KWin 5 called clients.
    if (workspace.windowActivated !== undefined) {
        workspace.windowActivated.connect(report);
        report(workspace.activeWindow);
    } else {
        workspace.clientActivated.connect(report);
        report(workspace.activeClient);
    }
})();
)")
        .arg(quoted, objectPath);
}

void KWinWindowFocus::activated(const QString& window, const QString& process)
{
    // Anyone on the bus may call us: only KWin knows the window.
    if (!calledFromDBus() || m_owner.isEmpty() || message().service() != m_owner) {
        logger.warning("A report of the active window from {}, not KWin, is ignored",
            calledFromDBus() ? message().service() : QString("ourselves"));
        return;
    }
    // No active window is a place of its own too: a dictation there goes nowhere.
    if (window.isEmpty()) {
        m_focused = 0;
        return;
    }
    // The window's id is unique while KWin runs: a hash of it tells windows apart, as the process does across runs.
    const std::uint64_t id = qHash(window, 0) & 0xffffffffU;
    m_focused = std::uint64_t(process.toUInt()) << 32 | id;
}

void KWinWindowFocus::attach(const QString& owner)
{
    m_owner = owner;
    m_focused.reset();
    if (owner.isEmpty())
        return;
    loadScript();
}

void KWinWindowFocus::loadScript()
{
    // A script of an earlier run that ended without taking it out still holds the name.
    auto unload = QDBusMessage::createMethodCall(m_service, scriptingPath, scriptingInterface, "unloadScript");
    unload << QString(pluginName);
    m_bus.send(unload);
    auto load = QDBusMessage::createMethodCall(m_service, scriptingPath, scriptingInterface, "loadScript");
    load << m_script.fileName() << QString(pluginName);
    auto* const watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(load), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, owner = m_owner](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<int> reply = *call;
        if (owner != m_owner)
            return;
        if (reply.isError() || reply.value() < 0) {
            logger.warning("KWin did not take the script that tells its active window: {}",
                reply.isError() ? reply.error().message() : QString("it refused it"));
            return;
        }
        run(reply.value());
    });
}

void KWinWindowFocus::run(int script, bool underScripting)
{
    // KWin 6 puts a script's object under its scripting object, KWin 5 at the top.
    const auto path = underScripting ? QString("/Scripting/Script%1").arg(script) : QString("/%1").arg(script);
    const auto call = QDBusMessage::createMethodCall(m_service, path, "org.kde.kwin.Script", "run");
    auto* const watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, script, underScripting, owner = m_owner](QDBusPendingCallWatcher* pending) {
            pending->deleteLater();
            const QDBusPendingReply<> reply = *pending;
            if (owner != m_owner)
                return;
            if (!reply.isError())
                logger.info("KWin tells us its active window");
            else if (underScripting)
                run(script, false);
            else
                logger.warning("KWin did not run the script that tells its active window: {}", reply.error().message());
        });
}

} // namespace vocto
