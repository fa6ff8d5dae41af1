#pragma once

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

} // namespace vocto
