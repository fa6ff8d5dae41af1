#include "Vocto/shell/HotKeyManager.h"

#include "VoctoKit/base/Async.h"
#include "VoctoKit/base/Log.h"

#include <cstdio>

namespace vocto {

namespace {

const Logger logger("hotkey");

QString reasonFor(HotkeyListener::Outcome outcome, const QString& shortcut)
{
    switch (outcome) {
    case HotkeyListener::Outcome::listening:
        return {};
    case HotkeyListener::Outcome::ownedByAnotherProgram:
        return QObject::tr("Another program already uses %1 as its shortcut. Choose another hotkey in the settings.")
            .arg(shortcut);
    case HotkeyListener::Outcome::waylandSession:
        return QObject::tr("This is a Wayland session, where Vocto cannot listen for a global hotkey. Log in to an "
                           "X11 session to dictate with %1.")
            .arg(shortcut);
    case HotkeyListener::Outcome::noDisplay:
        return QObject::tr("There is no X display to listen for %1 on.").arg(shortcut);
    }
    return {};
}

} // namespace

HotKeyManager::HotKeyManager(DictationControl engine, SettingsManager& settings, HotkeyListener& listener)
    : m_engine(std::move(engine))
    , m_settings(settings)
    , m_listener(listener)
{
    connect(&m_listener, &HotkeyListener::pressed, this, &HotKeyManager::keyDown);
    connect(&m_listener, &HotkeyListener::released, this, &HotKeyManager::keyUp);
    connect(&m_settings, &SettingsManager::changed, this, [this](const QString& key) {
        if (!m_listening || (key != "hotkeyKeyCode" && key != "hotkeyModifiers"))
            return;
        if (m_isHotkeyHeld)
            m_shortcutChanged = true;
        else
            listen();
    });
}

void HotKeyManager::start()
{
    if (m_listening)
        return;
    listen();
}

void HotKeyManager::stop()
{
    if (!m_listening)
        return;
    m_listening = false;
    m_shortcutChanged = false;
    // The held key's release still belongs to us.
    if (!m_isHotkeyHeld)
        m_listener.stop();
}

void HotKeyManager::listen()
{
    const auto keyCode = m_settings.hotkeyKeyCode();
    const auto shortcut = shortcutText(keyCode, m_settings.hotkeyModifiers());
    const auto evdevCode = VirtualKeys::evdevCode(keyCode);
    if (!evdevCode) {
        m_listener.stop();
        m_listening = false;
        setUnavailable(tr("%1 is no key of this keyboard. Choose another hotkey in the settings.").arg(shortcut));
        return;
    }
    const auto outcome = isModifierKeyCode(keyCode)
        ? m_listener.watchModifierKey(*evdevCode)
        : m_listener.listen({*evdevCode, VirtualKeys::modifiers(m_settings.hotkeyModifiers())});
    m_listening = outcome == HotkeyListener::Outcome::listening;
    if (m_listening)
        logger.info("Listening for the hotkey {}", shortcut);
    setUnavailable(reasonFor(outcome, shortcut));
}

void HotKeyManager::keyDown()
{
    if (m_isHotkeyHeld || !m_listening)
        return; // auto-repeat, or a press that came as we stopped
    setHeld(true);
    const auto phase = m_engine.phase();
    if (phase == DictationPhase::idle)
        m_engine.startRecording();
    else if (phase == DictationPhase::recording && m_settings.hotkeyMode() == HotkeyMode::toggle)
        m_engine.stopRecording();
}

void HotKeyManager::keyUp()
{
    if (!m_isHotkeyHeld)
        return;
    setHeld(false);
    if (m_settings.hotkeyMode() == HotkeyMode::hold && m_engine.phase() == DictationPhase::recording)
        m_engine.stopRecording();
    if (!m_listening)
        m_listener.stop();
    else if (std::exchange(m_shortcutChanged, false))
        listen();
}

void HotKeyManager::setHeld(bool held)
{
    if (std::exchange(m_isHotkeyHeld, held) != held)
        Q_EMIT isHotkeyHeldChanged();
}

void HotKeyManager::setUnavailable(const QString& reason)
{
    if (!reason.isEmpty())
        std::printf("[HotKeyManager] %s\n", qPrintable(reason));
    const bool unavailable = !reason.isEmpty();
    if (m_needsAccessibility == unavailable && m_unavailableReason == reason)
        return;
    m_needsAccessibility = unavailable;
    m_unavailableReason = reason;
    Q_EMIT needsAccessibilityChanged();
}

} // namespace vocto
