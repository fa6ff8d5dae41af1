#include "support/Programs.h"
#include "support/Testing.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>

namespace vocto::e2e {
namespace {

/// Whether the process has ended: gone, or a zombie that nobody has reaped yet.
bool hasEnded(const QString& process)
{
    QFile status("/proc/" + process + "/stat");
    if (!status.open(QIODevice::ReadOnly))
        return true;
    const auto fields = status.readAll();
    return fields.mid(fields.lastIndexOf(')') + 2, 1) == "Z";
}

/// The processes that have not ended, each with its name.
QStringList stillRunning(const QStringList& processes)
{
    QStringList running;
    for (const auto& process : processes) {
        QFile name("/proc/" + process + "/comm");
        if (!hasEnded(process) && name.open(QIODevice::ReadOnly))
            running << process + ' ' + QString::fromUtf8(name.readAll().trimmed());
    }
    return running;
}

// CTest kills a test that runs out of time outright, with no chance to clean up.
TEST(HeadlessDesktop, KilledOutrightItLeavesNoProgramAndNoFolderBehind)
{
    const QTemporaryDir folder;
    const auto report = folder.filePath("report");
    QProcess desktop;
    endWithThisProgram(desktop);
    // The command writes down where the desktop keeps its files and every program that the desktop started.
    desktop.start(VOCTO_SOURCE_DIR "/scripts/headless-desktop",
        {"sh", "-c",
            QString(
                "{ echo \"$DESKTOP_DIR\"; ps -o pid= --ppid $PPID; } >'%1.part' && mv '%1.part' '%1' && exec sleep 600")
                .arg(report)});
    ASSERT_TRUE(eventually([&] { return QFile::exists(report) || desktop.state() == QProcess::NotRunning; }))
        << "the desktop never ran its command";
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << desktop.readAllStandardError().toStdString();
    auto lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    const auto desktopFolder = lines.takeFirst();
    QStringList programs;
    for (const auto& line : lines)
        programs << line.trimmed();
    // The bus, X, the sound server, the keyring, the window manager, the compositor, the tray, the command...
    ASSERT_GE(programs.size(), 8) << programs.join(' ').toStdString();
    ASSERT_TRUE(QDir(desktopFolder).exists());

    ::kill(pid_t(desktop.processId()), SIGKILL);

    EXPECT_TRUE(eventually([&] { return stillRunning(programs).isEmpty(); }))
        << "still running: " << stillRunning(programs).join(", ").toStdString();
    EXPECT_TRUE(eventually([&] { return !QDir(desktopFolder).exists(); })) << desktopFolder.toStdString();
}

} // namespace
} // namespace vocto::e2e
