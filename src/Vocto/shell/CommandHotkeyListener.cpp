#include "Vocto/shell/CommandHotkeyListener.h"

#include "VoctoKit/base/Log.h"

namespace vocto {

namespace {

const Logger logger("hotkey");

} // namespace

CommandHotkeyListener::CommandHotkeyListener(SingleInstance& instance)
{
    connect(&instance, &SingleInstance::hotkeyCommand, this, &CommandHotkeyListener::handle);
}

HotkeyListener::Outcome CommandHotkeyListener::listen(KeyCombination)
{
    m_listening = true;
    return Outcome::desktopBinding;
}

HotkeyListener::Outcome CommandHotkeyListener::watchModifierKey(int)
{
    m_listening = true;
    return Outcome::desktopBinding;
}

void CommandHotkeyListener::stop()
{
    m_listening = false;
}

void CommandHotkeyListener::handle(InstanceCommand command)
{
    if (!m_listening) {
        // Signed out: the desktop's key has nothing to start.
        logger.debug("A hotkey command came while Vocto does not listen");
        return;
    }
    switch (command) {
    case InstanceCommand::hotkeyPress:
        Q_EMIT pressed();
        break;
    case InstanceCommand::hotkeyRelease:
        Q_EMIT released();
        break;
    case InstanceCommand::hotkeyToggle:
        Q_EMIT toggled();
        break;
    case InstanceCommand::raise:
        break;
    }
}

} // namespace vocto
