#include "Vocto/pages/settings/ShortcutRecorderModel.h"

#include "VoctoDesktop/Keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

#include <optional>

namespace vocto {

namespace {

constexpr int escapeKey = 53;
constexpr int capsLockKey = 57;
/// F1 to F16, Help, Home, End, Page Up, Page Down and Forward Delete make a shortcut without a modifier.
constexpr int firstBareKey = 96;
constexpr int lastBareKey = 122;

/// Key codes reach us as the keyboard's positions (evdev codes offset by 8, as X11 and Wayland number them).
constexpr int nativeCodeOffset = 8;

std::optional<int> keyCodeOf(const QKeyEvent& event)
{
    const auto native = static_cast<int>(event.nativeScanCode());
    if (native < nativeCodeOffset)
        return std::nullopt;
    return VirtualKeys::virtualKeyCode(native - nativeCodeOffset);
}

/// Only the four modifiers count: Caps Lock, Num Lock and the keypad leave a bare key bare.
quint64 maskOf(Qt::KeyboardModifiers modifiers)
{
    quint64 mask = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        mask |= VirtualKeys::shiftFlag;
    if (modifiers.testFlag(Qt::ControlModifier))
        mask |= VirtualKeys::controlFlag;
    if (modifiers.testFlag(Qt::AltModifier))
        mask |= VirtualKeys::altFlag;
    if (modifiers.testFlag(Qt::MetaModifier))
        mask |= VirtualKeys::superFlag;
    return mask;
}

bool isModifierKey(int keyCode)
{
    return HotKeyManager::isModifierKeyCode(keyCode) && keyCode != capsLockKey;
}

} // namespace

ShortcutRecorderModel::ShortcutRecorderModel(SettingsManager& settings, HotKeyManager* hotKeyManager, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_hotKeyManager(hotKeyManager)
{
    if (m_hotKeyManager) {
        connect(
            m_hotKeyManager, &HotKeyManager::assignedTriggerChanged, this, &ShortcutRecorderModel::desktopKeyChanged);
        connect(m_hotKeyManager, &HotKeyManager::desktopBindingChanged, this,
            &ShortcutRecorderModel::desktopBindingChanged);
    }
}

QString ShortcutRecorderModel::desktopKey() const
{
    if (!desktopChoosesKey())
        return {};
    const auto key = m_hotKeyManager->assignedTrigger();
    return key.isEmpty() ? tr("No key yet") : key;
}

void ShortcutRecorderModel::openDesktopSettings()
{
    if (m_hotKeyManager)
        m_hotKeyManager->openDesktopShortcutSettings();
}

ShortcutRecorderModel::~ShortcutRecorderModel()
{
    stopRecording();
}

void ShortcutRecorderModel::toggleRecording()
{
    if (m_isRecording) {
        stopRecording();
        return;
    }
    m_modifierAlone = false;
    m_hotkeyRested = m_hotKeyManager && m_hotKeyManager->isListening();
    if (m_hotkeyRested)
        m_hotKeyManager->stop();
    QCoreApplication::instance()->installEventFilter(this);
    setRecording(true);
}

void ShortcutRecorderModel::stopRecording()
{
    if (!m_isRecording)
        return;
    QCoreApplication::instance()->removeEventFilter(this);
    if (std::exchange(m_hotkeyRested, false))
        m_hotKeyManager->start();
    setRecording(false);
}

void ShortcutRecorderModel::updateDisplayText()
{
    showShortcut(m_settings.hotkeyKeyCode(), m_settings.hotkeyModifiers());
}

bool ShortcutRecorderModel::eventFilter(QObject* receiver, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // No shortcut of the window fires while recording.
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        break;
    default:
        return false;
    }
    // A key event reaches its window first and then the window's controls: take it once, at the window.
    if (!qobject_cast<QWindow*>(receiver))
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    return event->type() == QEvent::KeyPress ? keyPressed(key) : keyReleased(key);
}

bool ShortcutRecorderModel::keyPressed(const QKeyEvent& event)
{
    const auto keyCode = keyCodeOf(event);
    if (keyCode && (isModifierKey(*keyCode) || *keyCode == capsLockKey)) {
        m_modifierAlone = isModifierKey(*keyCode);
        m_modifierIsAltGr = event.key() == Qt::Key_AltGr;
        return false;
    }
    m_modifierAlone = false;
    if (!keyCode || event.isAutoRepeat())
        return true;
    if (*keyCode == escapeKey) {
        stopRecording();
        return true;
    }
    const auto mask = maskOf(event.modifiers());
    if (mask != 0 || (*keyCode >= firstBareKey && *keyCode <= lastBareKey))
        store(*keyCode, mask);
    return true;
}

bool ShortcutRecorderModel::keyReleased(const QKeyEvent& event)
{
    const auto keyCode = keyCodeOf(event);
    if (!keyCode || !HotKeyManager::isModifierKeyCode(*keyCode))
        return true; // its press was ours too
    if (m_modifierAlone && isModifierKey(*keyCode))
        store(*keyCode, 0);
    return false;
}

void ShortcutRecorderModel::store(int keyCode, quint64 mask)
{
    m_settings.setHotkeyKeyCode(keyCode);
    m_settings.setHotkeyModifiers(mask);
    const bool altGr = mask == 0 && HotKeyManager::isModifierKeyCode(keyCode) && m_modifierIsAltGr;
    m_warning = altGr ? tr("On this keyboard layout %1 is AltGr, which types characters such as @ and €. It starts a "
                           "dictation only when held alone for a moment.")
                            .arg(HotKeyManager::shortcutText(keyCode, mask))
                      : QString();
    showShortcut(keyCode, mask);
    Q_EMIT displayTextChanged();
    stopRecording();
}

void ShortcutRecorderModel::setRecording(bool recording)
{
    if (std::exchange(m_isRecording, recording) != recording)
        Q_EMIT isRecordingChanged();
}

void ShortcutRecorderModel::showShortcut(int keyCode, quint64 mask)
{
    const auto text = HotKeyManager::shortcutText(keyCode, mask);
    m_displayWords = HotKeyManager::shortcutText(keyCode, mask);
    if (std::exchange(m_displayText, text) != text)
        Q_EMIT displayTextChanged();
}

} // namespace vocto
