#pragma once

#include "VoctoDesktop/Keys.h"

#include <QObject>

namespace vocto {

/// The desktop's global shortcuts: tells when one key is pressed and released, whatever program has the focus.
class HotkeyListener : public QObject {
    Q_OBJECT

public:
    /// Whether listening began, and if not, why.
    enum class Outcome { listening, ownedByAnotherProgram, waylandSession, noDisplay };

    /// Takes the combination for us alone, in place of what was listened for before; the program in front no longer
    /// sees it.
    virtual Outcome listen(KeyCombination combination) = 0;
    /// Watches a modifier key by itself, in place of what was listened for before; the program in front still sees it.
    virtual Outcome watchModifierKey(int evdevCode) = 0;
    virtual void stop() = 0;

Q_SIGNALS:
    /// Comes again for every repetition while the key is held.
    void pressed();
    /// The key went up, whatever modifiers are held by then.
    void released();
};

} // namespace vocto
