#include "VoctoDesktop/portal/PortalKeyboard.h"

#include "VoctoKit/base/Log.h"

#include <QDBusObjectPath>

#include <linux/input-event-codes.h>

namespace vocto {

namespace {

const Logger logger("paste");

const QString remoteDesktopInterface = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
constexpr uint keyboardDevice = 1;

/// The keys that make the modifiers, in the order they go down.
std::vector<int> modifierKeys(Modifiers modifiers)
{
    std::vector<int> keys;
    for (const auto& [modifier, key] : {std::pair{Modifier::control, KEY_LEFTCTRL}, {Modifier::alt, KEY_LEFTALT},
             {Modifier::shift, KEY_LEFTSHIFT}, {Modifier::super, KEY_LEFTMETA}})
        if (modifiers.testFlag(modifier))
            keys.push_back(key);
    return keys;
}

} // namespace

PortalKeyboard::PortalKeyboard(QDBusConnection bus, Clock& clock, Clipboard& clipboard, const HotkeyListener& hotkey,
    Limits limits, QString service)
    : m_portal(bus, remoteDesktopInterface, clock, service)
    , m_clock(clock)
    , m_clipboard(clipboard)
    , m_limits(limits)
    , m_serviceWatcher(service, bus, QDBusServiceWatcher::WatchForOwnerChange)
{
    connect(&hotkey, &HotkeyListener::pressed, this, [this] { m_hotkeyHeld = true; });
    connect(&hotkey, &HotkeyListener::released, this, [this] {
        m_hotkeyHeld = false;
        if (const auto released = std::exchange(m_released, std::nullopt))
            released->resolve();
    });
    connect(&m_serviceWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString& oldOwner, const QString&) {
            if (!oldOwner.isEmpty() && (m_state == State::ready || m_state == State::opening)) {
                logger.warning("The desktop's portal went away with our keyboard");
                lose(State::closed);
            }
        });
}

PortalKeyboard::~PortalKeyboard()
{
    m_portal.closeSession(m_session);
}

void PortalKeyboard::open()
{
    // Asked once in a run: a refusal, or a permission that the user withdrew, stands until Vocto starts again.
    if (m_state == State::opening || m_state == State::ready || m_state == State::refused || m_state == State::revoked)
        return;
    setState(State::opening);
    detach(m_lifetime.guard(open(++m_generation)));
}

Task<> PortalKeyboard::start(int generation)
{
    co_await portal::retried(
        &m_lifetime, &m_clock, startAttempts, m_limits.retry, [this, generation] { return generation != m_generation; },
        [this, generation] { return startSession(generation); },
        [](const std::exception& error) { logger.info("The desktop's keyboard failed ({}); asking again", error); });
}

Task<> PortalKeyboard::open(int generation)
{
    const auto stale = [this, generation] { return generation != m_generation; };
    try {
        co_await m_lifetime.guard(start(generation));
    } catch (const portal::Refused&) {
        if (stale())
            co_return;
        logger.warning("The desktop's keyboard was refused");
        lose(State::refused);
    } catch (const std::exception& error) {
        if (stale())
            co_return;
        logger.warning("The desktop gave no keyboard: {}", error);
        lose(State::unavailable);
    }
}

Task<> PortalKeyboard::startSession(int generation)
{
    const auto stale = [this, generation] { return generation != m_generation; };
    closeSession();
    const auto created = co_await m_lifetime.guard(m_portal.request(
        "CreateSession", {}, {{"session_handle_token", QStringLiteral("vocto%1").arg(++m_sessions)}}, m_limits.answer));
    if (stale())
        co_return;
    m_session = portal::sessionIn(created);
    m_portal.bus().connect(
        m_portal.service(), m_session, portal::sessionInterface, "Closed", this, SLOT(sessionClosed(QDBusMessage)));
    const QDBusObjectPath session(m_session);
    co_await m_lifetime.guard(m_portal.request(
        "SelectDevices", {QVariant::fromValue(session)}, {{"types", keyboardDevice}}, m_limits.answer));
    if (stale())
        co_return;
    logger.info("Asking the desktop for a keyboard");
    const auto started = co_await m_lifetime.guard(
        m_portal.request("Start", {QVariant::fromValue(session), QString()}, {}, m_limits.consent));
    if (stale())
        co_return;
    if (!(started.value("devices").toUInt() & keyboardDevice))
        throw portal::Refused();
    // The first key of a new keyboard is often lost: let it be one that means nothing.
    sendKey(KEY_LEFTSHIFT, true);
    sendKey(KEY_LEFTSHIFT, false);
    co_await m_lifetime.guard(m_clock.sleep(m_limits.warmUp));
    if (stale())
        co_return;
    logger.info("The desktop gave us a keyboard");
    setState(State::ready);
}

Task<> PortalKeyboard::awaitRelease(std::vector<int>)
{
    // The desktop tells the hotkey's release alone; the other keys of the user are not to be seen here.
    if (!m_hotkeyHeld)
        co_return;
    if (!m_released)
        m_released.emplace();
    const auto released = *m_released;
    try {
        co_await m_lifetime.guard(m_clock.withTimeout(m_limits.release, released.task()));
    } catch (const TimedOut&) {
        logger.warning("The hotkey was still held after {} ms", m_limits.release.count());
    }
}

void PortalKeyboard::press(KeyCombination combination)
{
    if (m_state != State::ready) {
        logger.warning("No keyboard of the desktop's to paste with: the text stays on the clipboard");
        // A session that went away with the portal is asked for again; this text waits for the user meanwhile.
        if (m_state == State::closed)
            open();
        Q_EMIT pasteLeftToUser();
        return;
    }
    const auto modifiers = modifierKeys(combination.modifiers);
    for (const auto key : modifiers)
        sendKey(key, true);
    sendKey(combination.evdevCode, true);
    sendKey(combination.evdevCode, false);
    for (auto key = modifiers.rbegin(); key != modifiers.rend(); ++key)
        sendKey(*key, false);
}

Task<> PortalKeyboard::type(QString text, Typing)
{
    // Either way of typing would lose what the layout lacks: the clipboard keeps every character.
    m_clipboard.setText(text);
    press({KEY_INSERT, Modifier::shift});
    co_return;
}

void PortalKeyboard::sendKey(int evdevCode, bool down)
{
    m_keys.push_back({{QVariant::fromValue(QDBusObjectPath(m_session)), QVariantMap(), evdevCode, uint(down ? 1 : 0)},
        m_generation});
    if (!std::exchange(m_sendingKeys, true))
        detach(m_lifetime.guard(sendKeys()));
}

Task<> PortalKeyboard::sendKeys()
{
    // The portal may hand calls that arrive together to threads of its own, which pass them on in any order: a key's
    // release that overtook its press left the key down, repeating. So each key goes once the one before was taken.
    while (!m_keys.empty()) {
        const auto key = std::move(m_keys.front());
        m_keys.pop_front();
        if (key.generation != m_generation)
            continue;
        try {
            co_await m_lifetime.guard(m_portal.call("NotifyKeyboardKeycode", key.arguments, m_limits.answer));
        } catch (const std::exception& error) {
            if (key.generation != m_generation || m_state != State::ready)
                continue;
            logger.warning("The desktop took no key from us: {}", error);
            lose(State::revoked);
            Q_EMIT pasteLeftToUser();
        }
    }
    m_sendingKeys = false;
}

void PortalKeyboard::sessionClosed(const QDBusMessage& message)
{
    if (message.path() != m_session)
        return;
    // A session that ends while the desktop's dialog is open was dismissed there: the user said no.
    if (m_state == State::opening) {
        logger.warning("The desktop's keyboard was refused");
        lose(State::refused);
        return;
    }
    logger.warning("The desktop ended our keyboard session");
    lose(State::revoked);
}

void PortalKeyboard::closeSession()
{
    if (m_session.isEmpty())
        return;
    m_portal.bus().disconnect(
        m_portal.service(), m_session, portal::sessionInterface, "Closed", this, SLOT(sessionClosed(QDBusMessage)));
    m_portal.closeSession(std::exchange(m_session, {}));
}

void PortalKeyboard::lose(State state)
{
    ++m_generation;
    closeSession();
    setState(state);
}

void PortalKeyboard::setState(State state)
{
    if (std::exchange(m_state, state) != state)
        Q_EMIT stateChanged();
}

} // namespace vocto
