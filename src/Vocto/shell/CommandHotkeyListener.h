#pragma once

#include "Vocto/shell/SingleInstance.h"
#include "VoctoDesktop/HotkeyListener.h"

namespace vocto {

/// The hotkey of a desktop that lets no program listen for keys: the user binds the key in the desktop to
/// `vocto --hotkey-press` and `--hotkey-release` (or `--hotkey-toggle` where it tells only presses), and each
/// such start passes it on to this instance.
class CommandHotkeyListener final : public HotkeyListener {
public:
    explicit CommandHotkeyListener(SingleInstance& instance);

    Outcome listen(KeyCombination combination) override;
    Outcome watchModifierKey(int evdevCode) override;
    void stop() override;

private:
    void handle(InstanceCommand command);

    bool m_listening = false;
};

} // namespace vocto
