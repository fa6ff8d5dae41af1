#pragma once

#include <QString>

namespace vocto {

/// Tells the user why Vocto cannot start, in a window and on standard error, and ends the program with status 1.
[[noreturn]] void showStartupFailure(const QString& message);

} // namespace vocto
