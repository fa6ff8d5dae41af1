#include "VoctoDesktop/portal/PortalHotkeyListener.h"

#include "VoctoKit/base/Log.h"
#include "VoctoKit/data/ResourceBundle.h"

#include <QDBusObjectPath>

#include <xkbcommon/xkbcommon.h>

namespace vocto {

namespace {

const Logger logger("hotkey");

const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
/// The desktop lists our shortcuts under this name, whatever session asked for them.
const QString sessionToken = QStringLiteral("vocto");

/// The key's name as the desktop's keyboard map calls it without modifiers, on the US layout that shortcuts are
/// spelled in.
QString keyName(int evdevCode)
{
    using Context = std::unique_ptr<xkb_context, decltype(&xkb_context_unref)>;
    using Keymap = std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)>;
    const Context context(xkb_context_new(XKB_CONTEXT_NO_FLAGS), xkb_context_unref);
    if (!context)
        return {};
    const xkb_rule_names names{
        .rules = nullptr, .model = nullptr, .layout = "us", .variant = nullptr, .options = nullptr};
    const Keymap keymap(
        xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS), xkb_keymap_unref);
    if (!keymap)
        return {};
    const xkb_keysym_t* symbols = nullptr;
    // X key codes are the kernel's plus 8.
    if (xkb_keymap_key_get_syms_by_level(keymap.get(), xkb_keycode_t(evdevCode + 8), 0, 0, &symbols) < 1)
        return {};
    std::array<char, 64> name{};
    if (xkb_keysym_get_name(symbols[0], name.data(), name.size()) < 0)
        return {};
    return QString::fromLatin1(name.data());
}

std::optional<QString> triggerIn(const portal::Shortcuts& shortcuts)
{
    for (const auto& shortcut : shortcuts)
        if (shortcut.id == PortalHotkeyListener::shortcutId)
            return shortcut.properties.value("trigger_description").toString().trimmed();
    return std::nullopt;
}

} // namespace

PortalHotkeyListener::PortalHotkeyListener(
    QDBusConnection bus, Clock& clock, Limits limits, KeysRepeat keysRepeat, QString service, QString plasmaShortcuts)
    : m_portal(bus, shortcutsInterface, clock, service)
    , m_clock(clock)
    , m_limits(limits)
    , m_keysRepeat(std::move(keysRepeat))
    , m_serviceWatcher(service, bus, QDBusServiceWatcher::WatchForOwnerChange)
    , m_plasmaShortcuts(std::move(plasmaShortcuts))
{
    portal::registerTypes();
    connect(&m_serviceWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString& oldOwner, const QString& newOwner) {
            if (!m_combination)
                return;
            if (!oldOwner.isEmpty()) {
                logger.warning("The desktop's portal went away; the hotkey waits for it to come back");
                dropSession();
                setState(Trouble::desktopGone, {});
            }
            // A portal that starts again knows nothing of our session: ask for a new one. A portal that starts for
            // the first time was started by our own request, which is answered.
            if (!newOwner.isEmpty() && (!oldOwner.isEmpty() || m_trouble == Trouble::desktopGone))
                detach(m_lifetime.guard(bind(++m_generation)));
        });
}

PortalHotkeyListener::~PortalHotkeyListener()
{
    subscribe(false);
    m_portal.closeSession(m_session);
}

QString PortalHotkeyListener::preferredTrigger(KeyCombination combination)
{
    QString trigger;
    for (const auto& [modifier, name] : {std::pair{Modifier::control, "CTRL"}, {Modifier::alt, "ALT"},
             {Modifier::shift, "SHIFT"}, {Modifier::super, "LOGO"}})
        if (combination.modifiers.testFlag(modifier))
            trigger += QString::fromLatin1(name) + '+';
    return trigger + keyName(combination.evdevCode);
}

HotkeyListener::Outcome PortalHotkeyListener::listen(KeyCombination combination)
{
    const bool hadSession = !m_session.isEmpty() || m_binding;
    m_combination = combination;
    subscribe(true);
    // The desktop keeps the key of a shortcut it gave once: a new key of ours changes nothing there, and the user
    // changes it in the desktop's settings.
    if (!hadSession || m_trouble != Trouble::none)
        detach(m_lifetime.guard(bind(++m_generation)));
    return Outcome::listening;
}

HotkeyListener::Outcome PortalHotkeyListener::watchModifierKey(int)
{
    // The portal's desktops give a modifier alone no key, or one that they cannot name.
    stop();
    return Outcome::modifierAloneUnsupported;
}

void PortalHotkeyListener::stop()
{
    ++m_generation;
    m_combination.reset();
    m_binding = false;
    forgetHold();
    subscribe(false);
    m_portal.closeSession(std::exchange(m_session, {}));
    setSettling(false, false);
    setState(Trouble::none, {});
}

void PortalHotkeyListener::openDesktopSettings()
{
    if (m_session.isEmpty()) {
        // Asking anew is what opens the desktop's dialog where a session could not be had.
        if (m_combination)
            detach(m_lifetime.guard(bind(++m_generation)));
        return;
    }
    const auto session = QDBusObjectPath(m_session);
    detach(m_lifetime.guard([](PortalHotkeyListener* self, QDBusObjectPath session, int generation) -> Task<> {
        try {
            const auto version = co_await self->m_lifetime.guard(self->m_portal.version(self->m_limits.answer));
            if (version.value_or(1) >= 2) {
                co_await self->m_lifetime.guard(self->m_portal.request(
                    "ConfigureShortcuts", {QVariant::fromValue(session), QString()}, {}, self->m_limits.dialog));
                co_return;
            }
            // The first version opens the settings page of the desktop's shortcuts, or its dialog, on a bind.
            const auto results = co_await self->m_lifetime.guard(self->m_portal.request("BindShortcuts",
                {QVariant::fromValue(session), self->shortcuts(), QString()}, {}, self->m_limits.dialog));
            if (generation != self->m_generation)
                co_return;
            if (const auto trigger = triggerIn(portal::shortcutsIn(results.value("shortcuts"))))
                self->setState(trigger->isEmpty() ? Trouble::notAssigned : Trouble::none, *trigger);
        } catch (const portal::Refused&) {
            logger.info("The desktop's shortcut settings were closed without a change");
        } catch (const std::exception& error) {
            logger.warning("The desktop's shortcut settings could not be opened: {}", error);
        }
    }(this, session, m_generation)));
}

Task<> PortalHotkeyListener::bind(int generation)
{
    if (!m_session.isEmpty()) {
        m_portal.closeSession(std::exchange(m_session, {}));
        forgetHold();
    }
    m_binding = true;
    setSettling(true, false);
    const auto stale = [this, generation] { return generation != m_generation; };
    try {
        co_await portal::retried(
            &m_lifetime, &m_clock, bindAttempts, m_limits.retry, stale,
            [this, generation] { return bindOnce(generation); },
            [this](const std::exception& error) {
                logger.info("The desktop's shortcuts failed ({}); asking again", error);
                setSettling(true, false);
                // The portal may still hold the session under our token, and would refuse a new one with it.
                m_portal.closeSession(m_session);
                dropSession();
            });
    } catch (const portal::Refused&) {
        if (stale())
            co_return;
        logger.warning("The desktop's shortcut was refused");
        m_portal.closeSession(m_session);
        dropSession();
        setState(Trouble::refused, {});
    } catch (const std::exception& error) {
        if (stale())
            co_return;
        logger.warning("The desktop's shortcuts failed: {}", error);
        m_portal.closeSession(m_session);
        dropSession();
        setState(Trouble::desktopGone, {});
    }
    // However it ended, unless a newer request took over.
    if (!stale())
        setSettling(false, false);
}

Task<> PortalHotkeyListener::bindOnce(int generation)
{
    const auto stale = [this, generation] { return generation != m_generation; };
    // Desktops before the bind asked for the shortcuts here; later ones ignore them.
    const auto created = co_await m_lifetime.guard(m_portal.request(
        "CreateSession", {}, {{"session_handle_token", sessionToken}, {"shortcuts", shortcuts()}}, m_limits.answer));
    if (stale())
        co_return;
    m_session = portal::sessionIn(created);
    m_portal.bus().connect(
        m_portal.service(), m_session, portal::sessionInterface, "Closed", this, SLOT(sessionClosed(QDBusMessage)));
    auto trigger = triggerIn(portal::shortcutsIn(created.value("shortcuts")));
    if (!trigger) {
        const auto listed = co_await m_lifetime.guard(
            m_portal.request("ListShortcuts", {QVariant::fromValue(QDBusObjectPath(m_session))}, {}, m_limits.answer));
        if (stale())
            co_return;
        trigger = triggerIn(portal::shortcutsIn(listed.value("shortcuts")));
    }
    // Binding shows the desktop's dialog or settings: only for a shortcut the desktop has not heard of.
    if (!trigger) {
        m_announcedTrigger.reset();
        logger.info("The desktop asks the user about our shortcut");
        setSettling(true, true);
        try {
            const auto bound = co_await m_lifetime.guard(m_portal.request("BindShortcuts",
                {QVariant::fromValue(QDBusObjectPath(m_session)), shortcuts(), QString()}, {}, m_limits.dialog));
            if (stale())
                co_return;
            setSettling(true, false);
            trigger = triggerIn(portal::shortcutsIn(bound.value("shortcuts")));
        } catch (const portal::Refused&) {
            throw;
        } catch (const portal::PortalError&) {
            // GNOME 48 may answer a bind that it made with a failure, after it announced the shortcut it bound:
            // asking again would only show its dialog again.
            if (stale() || !m_announcedTrigger)
                throw;
            setSettling(true, false);
            logger.info("The desktop reported a failed bind, but had announced our shortcut");
            trigger = m_announcedTrigger;
        }
    }
    auto key = trigger.value_or(QString());
    if (!key.isEmpty()) {
        const auto holder = co_await m_lifetime.guard(
            plasma::otherHolderOf(m_portal.bus(), &m_clock, m_plasmaShortcuts, key, shortcutId, m_limits.answer));
        if (stale())
            co_return;
        if (!holder.isEmpty()) {
            logger.warning("The desktop named {} for our shortcut, but that key is {}'s", key, holder);
            key.clear();
        }
    }
    m_binding = false;
    if (key.isEmpty())
        logger.warning("The desktop gave our shortcut no key");
    else
        logger.info("The desktop gave our shortcut {}", key);
    setState(key.isEmpty() ? Trouble::notAssigned : Trouble::none, key);
}

QVariant PortalHotkeyListener::shortcuts() const
{
    // The desktop lists it in its shortcut settings, beside the user's other programs, in the interface's language.
    QVariantMap properties{{"description", ResourceBundle::localized("Hold to dictate")}};
    if (m_combination)
        properties.insert("preferred_trigger", preferredTrigger(*m_combination));
    return QVariant::fromValue(portal::Shortcuts{{shortcutId, properties}});
}

bool PortalHotkeyListener::isOurs(const QDBusMessage& message) const
{
    // The portal sends every client's shortcut signals to every client.
    const auto arguments = message.arguments();
    return !m_session.isEmpty() && arguments.size() >= 2 && portal::handleIn(arguments[0]) == m_session
        && arguments[1].toString() == shortcutId;
}

void PortalHotkeyListener::activated(const QDBusMessage& message)
{
    if (!isOurs(message))
        return;
    ++m_activations;
    // Soon after a press that we counted as let go before its first repeat, this is that repeat, late.
    if (!m_held && m_endedBeforeRepeat && m_clock.monotonic() - m_endedAt < m_limits.firstRepeat)
        repeatsLate();
    if (m_held)
        ++m_repeats;
    else
        m_repeats = 0;
    m_held = true;
    m_endedBeforeRepeat = false;
    watchRepeats();
    Q_EMIT pressed();
}

void PortalHotkeyListener::deactivated(const QDBusMessage& message)
{
    if (!isOurs(message))
        return;
    if (!m_held) {
        // The key was held for longer than we waited for its first repeat, which never came.
        if (std::exchange(m_endedBeforeRepeat, false))
            repeatsLate();
        return;
    }
    forgetHold();
    Q_EMIT released();
}

void PortalHotkeyListener::watchRepeats()
{
    m_repeatWatch.reset();
    if (m_repeats == 0 && !awaitsFirstRepeat())
        return;
    m_repeatWatch = m_clock.after(m_repeats > 0 ? m_limits.repeatGap : m_limits.firstRepeat,
        [this, activations = m_activations] { detach(m_lifetime.guard(repeatsStopped(activations))); });
}

bool PortalHotkeyListener::awaitsFirstRepeat()
{
    // Where key repeat is off, no repeat comes to say that the key is still held: a press lasts until its release
    // from the first one on, and not only once a hold has shown it.
    const auto repeats = m_keysRepeat ? m_keysRepeat() : std::nullopt;
    if (std::exchange(m_desktopRepeats, repeats) != repeats && repeats == false)
        logger.info("The desktop repeats no keys: a press lasts until its release");
    return m_awaitFirstRepeat && repeats != false;
}

Task<> PortalHotkeyListener::repeatsStopped(int activations)
{
    // The portal's signals come in the order it sends them, before its answer to a later call: a repeat that waited
    // to be read, while this program was busy, is heard before the answer.
    co_await m_lifetime.guard(m_portal.version(m_limits.answer));
    if (!m_held || activations != m_activations)
        co_return;
    logger.info("The desktop stopped repeating our shortcut without releasing it: the key counts as let go");
    const bool beforeRepeat = m_repeats == 0;
    forgetHold();
    m_endedBeforeRepeat = beforeRepeat;
    m_endedAt = m_clock.monotonic();
    Q_EMIT released();
}

void PortalHotkeyListener::repeatsLate()
{
    m_endedBeforeRepeat = false;
    if (std::exchange(m_awaitFirstRepeat, false))
        logger.info("The desktop repeats our shortcut late or not at all: a press now lasts until its release");
}

void PortalHotkeyListener::forgetHold()
{
    m_held = false;
    m_repeats = 0;
    m_endedBeforeRepeat = false;
    m_repeatWatch.reset();
}

void PortalHotkeyListener::setSettling(bool settling, bool askingUser)
{
    if (m_settling == settling && m_askingUser == askingUser)
        return;
    m_settling = settling;
    m_askingUser = askingUser;
    Q_EMIT desktopStateChanged();
}

void PortalHotkeyListener::shortcutsChanged(const QDBusMessage& message)
{
    const auto arguments = message.arguments();
    if (m_session.isEmpty() || arguments.size() < 2 || portal::handleIn(arguments[0]) != m_session)
        return;
    const auto trigger = triggerIn(portal::shortcutsIn(arguments[1])).value_or(QString());
    m_announcedTrigger = trigger;
    logger.info("The desktop changed our shortcut to {}", trigger.isEmpty() ? QStringLiteral("no key") : trigger);
    if (trigger.isEmpty() && m_held) {
        forgetHold();
        Q_EMIT released();
    }
    setState(trigger.isEmpty() ? Trouble::notAssigned : Trouble::none, trigger);
}

void PortalHotkeyListener::sessionClosed(const QDBusMessage& message)
{
    if (message.path() != m_session)
        return;
    logger.warning("The desktop closed our shortcut session");
    dropSession();
    setState(Trouble::notAssigned, {});
}

void PortalHotkeyListener::setState(Trouble trouble, const QString& trigger)
{
    if (m_trouble == trouble && m_trigger == trigger)
        return;
    m_trouble = trouble;
    m_trigger = trigger;
    Q_EMIT desktopStateChanged();
}

void PortalHotkeyListener::dropSession()
{
    if (!m_session.isEmpty())
        m_portal.bus().disconnect(
            m_portal.service(), m_session, portal::sessionInterface, "Closed", this, SLOT(sessionClosed(QDBusMessage)));
    m_session.clear();
    m_binding = false;
    if (m_held) {
        forgetHold();
        Q_EMIT released();
    }
}

void PortalHotkeyListener::subscribe(bool on)
{
    auto bus = m_portal.bus();
    const auto& service = m_portal.service();
    for (const auto& [signal, slot] :
        {std::pair{"Activated", SLOT(activated(QDBusMessage))}, {"Deactivated", SLOT(deactivated(QDBusMessage))},
            {"ShortcutsChanged", SLOT(shortcutsChanged(QDBusMessage))}}) {
        // Connecting twice would deliver twice.
        bus.disconnect(service, portal::desktopPath, shortcutsInterface, signal, this, slot);
        if (on)
            bus.connect(service, portal::desktopPath, shortcutsInterface, signal, this, slot);
    }
}

} // namespace vocto
