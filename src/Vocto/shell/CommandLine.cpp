#include "Vocto/shell/CommandLine.h"

#include "VoctoKit/data/Constants.h"

namespace vocto {

namespace {

const auto usage = QStringLiteral(R"(Usage: vocto [--help | --version]

Dictation for the whole desktop: hold the shortcut (Alt+Space unless you chose
another) in any program, speak, and release it; the text appears where you
were typing. Vocto lives in the tray; a second start opens its window.

Options:
  --help      Show this help and exit.
  --version   Show the version and exit.

Environment:
  VOCTO_API_ORIGIN   The service to sign in to and transcribe with
                     (by default the local service on this computer).
)");

} // namespace

std::optional<CommandLineAnswer> answerCommandLine(const QStringList& arguments)
{
    bool valueOfQtOption = false;
    for (const auto& argument : arguments.mid(1)) {
        if (argument == "--help" || argument == "-h")
            return CommandLineAnswer{usage};
        if (argument == "--version")
            return CommandLineAnswer{QString("Vocto %1\n").arg(VoctoKit::version)};
        // Qt's own options (-platform NAME, -display NAME, ...) and their values pass through to the application.
        const bool isQtOption = argument.startsWith('-') && !argument.startsWith("--");
        if (!isQtOption && !valueOfQtOption)
            return CommandLineAnswer{QString("vocto: unknown argument '%1'\n\n%2").arg(argument, usage), 2};
        valueOfQtOption = isQtOption;
    }
    return std::nullopt;
}

} // namespace vocto
