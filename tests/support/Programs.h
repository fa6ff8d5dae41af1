#pragma once

#include <QByteArray>
#include <QProcess>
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

/// Makes the program that `process` starts end with this one, however this one ends: a test that is killed for its
/// time limit leaves nothing running.
void endWithThisProgram(QProcess& process);

} // namespace vocto
