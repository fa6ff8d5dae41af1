#include "VoctoDesktop/portal/PlasmaShortcuts.h"

#include "VoctoKit/base/Async.h"
#include "VoctoKit/base/Log.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QKeySequence>

namespace vocto::plasma {

namespace {

const Logger logger("hotkey");

/// A key sequence as the service speaks of it: four keys, each a Qt key code with its modifiers, 0 where there is
/// none. The service reads all four, and aborts on fewer: it runs inside Plasma's compositor.
struct Keys {
    QList<int> codes;
};

/// How a shortcut's keys must match the ones asked about; the service's first kind is "the same keys".
struct Match {
    int kind = 0;
};

QDBusArgument& operator<<(QDBusArgument& argument, const Keys& keys)
{
    argument.beginStructure();
    argument << keys.codes;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Keys& keys)
{
    argument.beginStructure();
    argument >> keys.codes;
    argument.endStructure();
    return argument; // NOLINT(bugprone-return-const-ref-from-parameter): the form that QtDBus's streaming takes
}

QDBusArgument& operator<<(QDBusArgument& argument, const Match& match)
{
    argument.beginStructure();
    argument << match.kind;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Match& match)
{
    argument.beginStructure();
    argument >> match.kind;
    argument.endStructure();
    return argument; // NOLINT(bugprone-return-const-ref-from-parameter): the form that QtDBus's streaming takes
}

/// One shortcut that holds the keys: its id and its program's name.
struct Holder {
    QString id;
    QString program;
};

/// The holders in the service's answer, a(ssssssaiai): the shortcut's id and name, its program's id and name, its
/// context's id and name, its keys and its default keys. Nothing from an answer of another form.
QList<Holder> holdersIn(const QDBusMessage& reply)
{
    const auto value = reply.arguments().value(0);
    if (!value.canConvert<QDBusArgument>())
        return {};
    const auto argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("a(ssssssaiai)"))
        return {};
    QList<Holder> holders;
    argument.beginArray();
    while (!argument.atEnd()) {
        QString id;
        QString name;
        QString program;
        QString programName;
        QString context;
        QString contextName;
        QList<int> keys;
        QList<int> defaults;
        argument.beginStructure();
        argument >> id >> name >> program >> programName >> context >> contextName >> keys >> defaults;
        argument.endStructure();
        holders.append({id, programName.isEmpty() ? program : programName});
    }
    argument.endArray();
    return holders;
}

} // namespace

Task<QString> otherHolderOf(
    QDBusConnection bus, Clock* clock, QString service, QString trigger, QString ourId, Duration limit)
{
    static const bool registered = [] {
        qDBusRegisterMetaType<Keys>();
        qDBusRegisterMetaType<Match>();
        return true;
    }();
    Q_UNUSED(registered);
    // The portal names keys as Qt writes them, in English or in the desktop's language.
    const auto unknown = [](const QKeySequence& keys) { return keys.isEmpty() || keys[0].key() == Qt::Key_unknown; };
    auto sequence = QKeySequence::fromString(trigger, QKeySequence::PortableText);
    if (unknown(sequence))
        sequence = QKeySequence::fromString(trigger, QKeySequence::NativeText);
    if (unknown(sequence))
        co_return QString();
    Keys keys;
    for (int index = 0; index < 4; ++index)
        keys.codes.append(index < sequence.count() ? sequence[index].toCombined() : 0);

    auto message =
        QDBusMessage::createMethodCall(service, "/kglobalaccel", "org.kde.KGlobalAccel", "globalShortcutsByKey");
    // Only a Plasma desktop runs it; elsewhere its package may still be installed, and must not be started.
    message.setAutoStartService(false);
    message << QVariant::fromValue(keys) << QVariant::fromValue(Match{});
    const Promise<QDBusMessage> answer;
    auto* const watcher = new QDBusPendingCallWatcher(bus.asyncCall(message));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [answer](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        answer.resolve(done->reply());
    });
    QDBusMessage reply;
    try {
        reply = co_await clock->withTimeout(limit, answer.task());
    } catch (const TimedOut&) {
        logger.info("Plasma's shortcut service did not say who holds {}", trigger);
        co_return QString();
    }
    if (reply.type() != QDBusMessage::ReplyMessage)
        co_return QString();
    const auto holders = holdersIn(reply);
    if (holders.isEmpty() || std::ranges::any_of(holders, [&](const Holder& holder) { return holder.id == ourId; }))
        co_return QString();
    co_return holders.first().program;
}

} // namespace vocto::plasma
