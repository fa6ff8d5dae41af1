#pragma once

#include "VoctoDesktop/Keys.h"

#include <QObject>

namespace vocto {

/// The desktop's global shortcuts: tells when one key is pressed and released, whatever program has the focus.
class HotkeyListener : public QObject {
    Q_OBJECT

public:
    /// Whether listening began, and if not, why. `desktopBinding`: listening, for a key that the user binds in the
    /// desktop's own shortcut settings to a Vocto command.
    enum class Outcome {
        listening,
        desktopBinding,
        ownedByAnotherProgram,
        waylandSession,
        noDisplay,
        modifierAloneUnsupported,
    };
    /// What keeps a hotkey from working once listening began, where the desktop decides about its shortcuts.
    enum class Trouble {
        none,
        /// The desktop gives the shortcut no key, or took its key away.
        notAssigned,
        /// The user did not let the desktop give us a shortcut.
        refused,
        /// The desktop's service is gone or does not answer.
        desktopGone,
    };

    /// Takes the combination for us alone, in place of what was listened for before; the program in front no longer
    /// sees it.
    virtual Outcome listen(KeyCombination combination) = 0;
    /// Watches a modifier key by itself, in place of what was listened for before; the program in front still sees it.
    virtual Outcome watchModifierKey(int evdevCode) = 0;
    virtual void stop() = 0;

    virtual Trouble trouble() const { return Trouble::none; }
    /// Whether the desktop, not Vocto, chooses the key; the user changes it in the desktop's settings.
    virtual bool desktopChoosesKey() const { return false; }
    /// The key that the desktop gave us, as it names it; empty while it gave none or where Vocto chooses.
    virtual QString assignedTrigger() const { return {}; }
    /// Opens the desktop's own settings of our shortcut, where there are some.
    virtual void openDesktopSettings() {}
    /// Whether the desktop has yet to settle our shortcut, and may still ask the user about it.
    virtual bool settling() const { return false; }
    /// Whether the desktop asks the user about our shortcut now, in a dialog of its own.
    virtual bool askingUser() const { return false; }

Q_SIGNALS:
    /// Comes again for every repetition while the key is held.
    void pressed();
    /// The key went up, whatever modifiers are held by then.
    void released();
    /// The trouble, the assigned key, or whether the desktop settles or asks about our shortcut changed.
    void desktopStateChanged();
    /// Where the desktop tells only that the key was pressed: a dictation starts, or the running one stops.
    void toggled();
};

} // namespace vocto
