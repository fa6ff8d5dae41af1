#pragma once

#include "Vocto/shell/SingleInstance.h"

#include <QStringList>

#include <optional>

namespace vocto {

/// What the program answers without starting: its usage and its version. Nothing here needs a display.
struct CommandLineAnswer {
    QString text;
    int exitCode = 0;
};

/// None when the program should start.
std::optional<CommandLineAnswer> answerCommandLine(const QStringList& arguments);

/// The key of the desktop's shortcuts that this start passes on to the running Vocto, if it is one.
std::optional<InstanceCommand> hotkeyCommandOf(const QStringList& arguments);

} // namespace vocto
