#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vocto {

/// How a program that ran to its end ended, and what it printed.
struct ProgramRun {
    /// -1 when it could not start or did not end normally.
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

/// Runs a program, found on the PATH unless given with a path, to its end, with `input` as what it reads. It starts
/// with posix_spawn rather than QProcess, whose way of starting a program stops the thread sanitizer.
ProgramRun runProgram(const QString& program, const QStringList& arguments, const QByteArray& input = {});

} // namespace vocto
