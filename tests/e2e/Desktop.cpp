#include "Desktop.h"

#include "support/Testing.h"

#include <QFile>
#include <QRegularExpression>
#include <QUuid>

namespace vocto::e2e {

namespace {

void xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start("xdotool", arguments);
    EXPECT_TRUE(tool.waitForFinished()) << arguments.join(' ').toStdString();
    EXPECT_EQ(tool.exitCode(), 0) << arguments.join(' ').toStdString() << tool.readAllStandardError().toStdString();
}

} // namespace

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString focusedTitle()
{
    return run("xdotool", {"getwindowfocus", "getwindowname"}).trimmed();
}

QList<qulonglong> windowsNamed(const QString& title)
{
    QList<qulonglong> windows;
    const auto pattern = '^' + QRegularExpression::escape(title) + '$';
    for (const auto& line : run("xdotool", {"search", "--onlyvisible", "--name", pattern}).split('\n')) {
        if (const auto id = line.trimmed().toULongLong())
            windows << id;
    }
    return windows;
}

void keyDown(const QString& keys)
{
    xdotool({"keydown", keys});
}

void keyUp(const QString& keys)
{
    xdotool({"keyup", keys});
}

void tap(const QString& keys)
{
    xdotool({"key", keys});
}

bool microphoneInUse()
{
    // The sound server's own streams, such as the one that feeds the microphone, belong to no client.
    for (const auto& line : run("pactl", {"list", "short", "source-outputs"}).split('\n')) {
        const auto client = line.split('\t').value(2);
        if (!client.isEmpty() && client != "-")
            return true;
    }
    return false;
}

bool speak(const QString& clip)
{
    QProcess player;
    player.start("paplay", {"-d", "mic_feed", clip});
    return player.waitForFinished(60000) && player.exitStatus() == QProcess::NormalExit && player.exitCode() == 0;
}

Terminal::Terminal()
    // A title of its own, to know its window by.
    : m_title("terminal-" + QUuid::createUuid().toString(QUuid::Id128))
{
    m_process.start(
        "xterm", {"-T", m_title, "-e", "sh", "-c", QString("stty -icanon -echo && exec cat > '%1'").arg(path())});
}

Terminal::~Terminal()
{
    m_process.terminate();
    m_process.waitForFinished();
}

bool Terminal::isReady() const
{
    return QFile::exists(path()) && hasFocus();
}

QString Terminal::text() const
{
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace vocto::e2e
