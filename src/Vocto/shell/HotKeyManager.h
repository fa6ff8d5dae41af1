#pragma once

#include "Vocto/shell/DictationControl.h"
#include "VoctoDesktop/HotkeyListener.h"
#include "VoctoKit/data/SettingsManager.h"

#include <QObject>
#include <QString>

#include <functional>

namespace vocto {

/// Turns the user's hotkey into the start and stop of a dictation, whatever program is in front: held while speaking,
/// or pressed once to start and once to stop.
class HotKeyManager final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isHotkeyHeld READ isHotkeyHeld NOTIFY isHotkeyHeldChanged)
    Q_PROPERTY(bool needsAccessibility READ needsAccessibility NOTIFY needsAccessibilityChanged)
    Q_PROPERTY(QString unavailableReason READ unavailableReason NOTIFY needsAccessibilityChanged)
    Q_PROPERTY(bool isShortcutTaken READ isShortcutTaken NOTIFY needsAccessibilityChanged)
    Q_PROPERTY(bool isDesktopAsking READ isDesktopAsking NOTIFY needsAccessibilityChanged)
    Q_PROPERTY(bool isInsertionProblem READ isInsertionProblem NOTIFY needsAccessibilityChanged)
    Q_PROPERTY(bool desktopChoosesKey READ desktopChoosesKey CONSTANT)
    Q_PROPERTY(QString assignedTrigger READ assignedTrigger NOTIFY assignedTriggerChanged)
    Q_PROPERTY(QString desktopBinding READ desktopBinding NOTIFY desktopBindingChanged)

public:
    /// What the user does to bind the shortcut (key code and modifier mask) in the desktop's own settings.
    using BindingSteps = std::function<QString(int keyCode, quint64 modifiers)>;

    HotKeyManager(
        DictationControl engine, SettingsManager& settings, HotkeyListener& listener, BindingSteps bindingSteps = {});

    /// Listens for the hotkey; does nothing while listening already.
    void start();
    void stop();
    bool isListening() const { return m_listening; }

    bool isHotkeyHeld() const { return m_isHotkeyHeld; }
    /// True when the hotkey cannot be listened for; the reason says why and what to do.
    bool needsAccessibility() const { return m_needsAccessibility; }
    QString unavailableReason() const { return m_unavailableReason; }
    /// Another program, such as the window manager, has the shortcut for itself.
    bool isShortcutTaken() const { return m_isShortcutTaken; }
    /// The desktop's own dialog asks the user about our shortcut: the answer is given there.
    bool isDesktopAsking() const { return m_listening && m_listener.askingUser(); }
    /// Whether the desktop, not Vocto, chooses the key: then the settings show the key it gave and lead to its
    /// settings.
    bool desktopChoosesKey() const;
    /// The key that the desktop gave, as it names it; empty while it gave none.
    QString assignedTrigger() const;
    Q_INVOKABLE void openDesktopShortcutSettings();
    /// What keeps the text from reaching the program in front, shown where the hotkey's trouble would be, while the
    /// hotkey itself works.
    void setInsertionProblem(const QString& problem);
    /// The reason is that problem: the hotkey itself works.
    bool isInsertionProblem() const { return m_hotkeyReason.isEmpty() && !m_insertionProblem.isEmpty(); }
    /// Where the desktop hands the key to Vocto, the steps that bind it there; empty where Vocto hears it itself.
    QString desktopBinding() const { return m_desktopBinding; }

    /// Keys that make a hotkey by themselves.
    static bool isModifierKeyCode(int keyCode);
    /// Ctrl, Alt, Shift and Super for the modifiers of the mask, in that order.
    static QStringList modifierNames(quint64 mask);
    static QString keyName(int keyCode);
    /// How every view shows the hotkey, as the desktop writes shortcuts and the keys are labelled: "Alt+Space",
    /// "Ctrl+Shift+D", a modifier key alone by its side, "Right Alt".
    static QString shortcutText(int keyCode, quint64 mask);

Q_SIGNALS:
    void isHotkeyHeldChanged();
    void needsAccessibilityChanged();
    void assignedTriggerChanged();
    void desktopBindingChanged();

private:
    void listen();
    void keyDown();
    void keyUp();
    void toggle();
    /// The desktop passed on a key: the user has bound it, so the steps need no more showing.
    void heardFromDesktop();
    void setHeld(bool held);
    void setUnavailable(const QString& reason);
    /// The shortcut as the desktop named it, else as the settings hold it.
    QString desktopShortcutText() const;
    /// What the desktop's handling of our shortcut keeps from working, or asks of the user; empty for nothing.
    QString desktopReason() const;

    DictationControl m_engine;
    SettingsManager& m_settings;
    HotkeyListener& m_listener;
    BindingSteps m_bindingSteps;
    bool m_listening = false;
    bool m_isHotkeyHeld = false;
    /// A new shortcut, and stopping, wait for the held key's release: letting go of the grab early sends the rest of
    /// the key to the program in front.
    bool m_shortcutChanged = false;
    bool m_needsAccessibility = false;
    QString m_unavailableReason;
    bool m_isShortcutTaken = false;
    QString m_hotkeyReason;
    QString m_insertionProblem;
    QString m_desktopBinding;
    bool m_heardFromDesktop = false;
};

} // namespace vocto
