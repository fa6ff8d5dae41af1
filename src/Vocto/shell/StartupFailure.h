#pragma once

#include <QString>

namespace vocto {

/// Tells the user why Vocto cannot start, in a window and on standard error, and ends the program with status 1.
[[noreturn]] void showStartupFailure(const QString& message);

/// Tells the user of something that keeps part of Vocto from working, in a window that does not wait for an answer
/// and on standard error; start-up goes on.
void showStartupWarning(const QString& title, const QString& message);

} // namespace vocto
