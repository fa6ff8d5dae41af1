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
    case HotkeyListener::Outcome::desktopBinding:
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
    case HotkeyListener::Outcome::modifierAloneUnsupported:
        return QObject::tr("This desktop gives no shortcut to %1 alone. Choose a combination such as Alt+Space in the "
                           "settings.")
            .arg(shortcut);
    }
    return {};
}

QString reasonFor(HotkeyListener::Trouble trouble, const QString& shortcut)
{
    switch (trouble) {
    case HotkeyListener::Trouble::none:
        return {};
    case HotkeyListener::Trouble::notAssigned:
        return QObject::tr("Your desktop has not given %1 to Vocto. Choose the key in your desktop's shortcut "
                           "settings.")
            .arg(shortcut);
    case HotkeyListener::Trouble::refused:
        return QObject::tr("Vocto may not have a shortcut, because the desktop's request was refused. Open your "
                           "desktop's shortcut settings to give it one.");
    case HotkeyListener::Trouble::desktopGone:
        return QObject::tr("Your desktop's shortcut service does not answer, so the hotkey does nothing for now. Vocto "
                           "asks again when it is back, or when you come back to this window.");
    }
    return {};
}

} // namespace

HotKeyManager::HotKeyManager(
    DictationControl engine, SettingsManager& settings, HotkeyListener& listener, BindingSteps bindingSteps)
    : m_engine(std::move(engine))
    , m_settings(settings)
    , m_listener(listener)
    , m_bindingSteps(std::move(bindingSteps))
{
    connect(&m_listener, &HotkeyListener::pressed, this, &HotKeyManager::keyDown);
    connect(&m_listener, &HotkeyListener::released, this, &HotKeyManager::keyUp);
    connect(&m_listener, &HotkeyListener::desktopStateChanged, this, [this] {
        if (m_listening)
            setUnavailable(desktopReason());
        Q_EMIT assignedTriggerChanged();
    });
    connect(&m_listener, &HotkeyListener::toggled, this, &HotKeyManager::toggle);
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
    // A desktop that decides about its shortcuts may give one now that it refused before.
    if (m_listening && m_listener.trouble() == HotkeyListener::Trouble::none)
        return;
    listen();
}

bool HotKeyManager::desktopChoosesKey() const
{
    return m_listener.desktopChoosesKey();
}

QString HotKeyManager::assignedTrigger() const
{
    return m_listener.assignedTrigger();
}

void HotKeyManager::openDesktopShortcutSettings()
{
    m_listener.openDesktopSettings();
}

QString HotKeyManager::desktopShortcutText() const
{
    if (const auto trigger = m_listener.assignedTrigger(); !trigger.isEmpty())
        return trigger;
    return shortcutText(m_settings.hotkeyKeyCode(), m_settings.hotkeyModifiers());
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
        m_isShortcutTaken = false;
        setUnavailable(tr("%1 is no key of this keyboard. Choose another hotkey in the settings.").arg(shortcut));
        return;
    }
    const auto outcome = isModifierKeyCode(keyCode)
        ? m_listener.watchModifierKey(*evdevCode)
        : m_listener.listen({*evdevCode, VirtualKeys::modifiers(m_settings.hotkeyModifiers())});
    m_listening = outcome == HotkeyListener::Outcome::listening || outcome == HotkeyListener::Outcome::desktopBinding;
    if (m_listening)
        logger.info("Listening for the hotkey {}", shortcut);
    const bool taken = outcome == HotkeyListener::Outcome::ownedByAnotherProgram;
    if (std::exchange(m_isShortcutTaken, taken) != taken)
        Q_EMIT needsAccessibilityChanged();
    auto binding = outcome == HotkeyListener::Outcome::desktopBinding && m_bindingSteps
        ? m_bindingSteps(keyCode, m_settings.hotkeyModifiers())
        : QString();
    if (binding != m_desktopBinding) {
        // A new shortcut is bound anew in the desktop: its steps show until the desktop passes on a key again.
        m_heardFromDesktop = false;
        m_desktopBinding = std::move(binding);
        Q_EMIT desktopBindingChanged();
    }
    if (m_listening && (m_listener.askingUser() || m_listener.trouble() != HotkeyListener::Trouble::none))
        setUnavailable(desktopReason());
    else if (outcome == HotkeyListener::Outcome::desktopBinding)
        setUnavailable(m_heardFromDesktop ? QString() : m_desktopBinding);
    else
        setUnavailable(reasonFor(outcome, shortcut));
}

QString HotKeyManager::desktopReason() const
{
    if (m_listener.askingUser())
        return tr("Choose Add in its dialog (on GNOME, “Add Keyboard Shortcuts”), then hold the key that it shows "
                  "to dictate. You can change the key later in your desktop's shortcut settings.");
    return reasonFor(m_listener.trouble(), desktopShortcutText());
}

void HotKeyManager::heardFromDesktop()
{
    if (m_desktopBinding.isEmpty() || std::exchange(m_heardFromDesktop, true))
        return;
    setUnavailable({});
}

void HotKeyManager::keyDown()
{
    if (m_isHotkeyHeld || !m_listening)
        return; // auto-repeat, or a press that came as we stopped
    heardFromDesktop();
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

void HotKeyManager::toggle()
{
    if (!m_listening)
        return;
    heardFromDesktop();
    switch (m_engine.phase()) {
    case DictationPhase::idle:
        m_engine.startRecording();
        break;
    case DictationPhase::recording:
        m_engine.stopRecording();
        break;
    case DictationPhase::processing:
        break;
    }
}

void HotKeyManager::setHeld(bool held)
{
    if (std::exchange(m_isHotkeyHeld, held) != held)
        Q_EMIT isHotkeyHeldChanged();
}

void HotKeyManager::setInsertionProblem(const QString& problem)
{
    m_insertionProblem = problem;
    setUnavailable(m_hotkeyReason);
}

void HotKeyManager::setUnavailable(const QString& hotkeyReason)
{
    if (!hotkeyReason.isEmpty()) {
        std::printf("[HotKeyManager] %s\n", qPrintable(hotkeyReason));
        std::fflush(stdout);
    }
    m_hotkeyReason = hotkeyReason;
    const auto reason = hotkeyReason.isEmpty() ? m_insertionProblem : hotkeyReason;
    const bool unavailable = !reason.isEmpty();
    if (m_needsAccessibility == unavailable && m_unavailableReason == reason)
        return;
    m_needsAccessibility = unavailable;
    m_unavailableReason = reason;
    Q_EMIT needsAccessibilityChanged();
}

} // namespace vocto
