#include "Vocto/shell/CommandLine.h"

#include "VoctoKit/data/Constants.h"

#include <algorithm>

namespace vocto {

namespace {

const auto usage =
    QStringLiteral(R"(Usage: vocto [--help | --version | --hotkey-press | --hotkey-release | --hotkey-toggle]

Dictation for the whole desktop: hold the shortcut (Alt+Space unless you chose
another) in any program, speak, and release it; the text appears where you
were typing. Vocto lives in the tray; a second start opens its window.

Options:
  --help            Show this help and exit.
  --version         Show the version and exit.
  --hotkey-press    Tell the running Vocto that the shortcut went down, and
                    --hotkey-release that it went up: for desktops where you
                    bind the shortcut yourself, to both its press and release.
  --hotkey-toggle   Tell the running Vocto to start dictating, or to stop:
                    for desktops whose shortcuts run a command on press only.

Environment:
  VOCTO_API_ORIGIN   The service to sign in to and transcribe with
                     (by default the local service on this computer).
)");

const std::pair<const char*, InstanceCommand> hotkeyOptions[] = {
    {"--hotkey-press", InstanceCommand::hotkeyPress},
    {"--hotkey-release", InstanceCommand::hotkeyRelease},
    {"--hotkey-toggle", InstanceCommand::hotkeyToggle},
};

} // namespace

std::optional<InstanceCommand> hotkeyCommandOf(const QStringList& arguments)
{
    for (const auto& [option, command] : hotkeyOptions) {
        if (arguments.mid(1).contains(option))
            return command;
    }
    return std::nullopt;
}

std::optional<CommandLineAnswer> answerCommandLine(const QStringList& arguments)
{
    bool valueOfQtOption = false;
    int hotkeyCommands = 0;
    for (const auto& argument : arguments.mid(1)) {
        if (argument == "--help" || argument == "-h")
            return CommandLineAnswer{usage};
        if (argument == "--version")
            return CommandLineAnswer{QString("Vocto %1\n").arg(VoctoKit::version)};
        if (std::ranges::any_of(hotkeyOptions, [&](const auto& entry) { return argument == entry.first; })) {
            if (++hotkeyCommands > 1)
                return CommandLineAnswer{QString("vocto: one hotkey option at a time\n\n%1").arg(usage), 2};
            valueOfQtOption = false;
            continue;
        }
        // Qt's own options (-platform NAME, -display NAME, ...) and their values pass through to the application.
        const bool isQtOption = argument.startsWith('-') && !argument.startsWith("--");
        if (!isQtOption && !valueOfQtOption)
            return CommandLineAnswer{QString("vocto: unknown argument '%1'\n\n%2").arg(argument, usage), 2};
        valueOfQtOption = isQtOption;
    }
    return std::nullopt;
}

} // namespace vocto
