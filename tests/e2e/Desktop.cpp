#include "Desktop.h"

#include "support/Programs.h"
#include "support/Testing.h"

#include <QFile>
#include <QRegularExpression>
#include <QUuid>

#include <csignal>

namespace vocto::e2e {

namespace {

void xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start("xdotool", arguments);
    EXPECT_TRUE(tool.waitForFinished(waitLimitMilliseconds)) << arguments.join(' ').toStdString();
    EXPECT_EQ(tool.exitCode(), 0) << arguments.join(' ').toStdString() << tool.readAllStandardError().toStdString();
}

} // namespace

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(waitLimitMilliseconds) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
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
    // Long enough for a dictation of several minutes.
    return player.waitForFinished(std::max(waitLimitMilliseconds, 600'000))
        && player.exitStatus() == QProcess::NormalExit && player.exitCode() == 0;
}

namespace {

/// How the desktop started its sound server, and the server that the tests started in its place.
struct SoundServer {
    QStringList command;
    QString defaultSource;
    QString defaultSink;
    QProcess* replacement = nullptr;
};

SoundServer& soundServer()
{
    static SoundServer server;
    return server;
}

bool soundServerAnswers()
{
    return !run("pactl", {"info"}).isEmpty();
}

/// The process that the server's own pid file names.
pid_t soundServerProcess()
{
    QFile file(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/pulse/pid");
    return file.open(QIODevice::ReadOnly) ? pid_t(file.readAll().trimmed().toInt()) : 0;
}

QStringList commandLineOf(pid_t process)
{
    QFile file(QString("/proc/%1/cmdline").arg(process));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    auto arguments = QString::fromLocal8Bit(file.readAll()).split(QChar(0));
    arguments.removeLast(); // each argument ends in a zero
    return arguments;
}

} // namespace

void stopSoundServer(Ending ending)
{
    auto& server = soundServer();
    const auto process = soundServerProcess();
    ASSERT_GT(process, 0) << "the sound server wrote no pid file";
    if (server.command.isEmpty()) {
        server.command = commandLineOf(process);
        server.defaultSource = run("pactl", {"get-default-source"}).trimmed();
        server.defaultSink = run("pactl", {"get-default-sink"}).trimmed();
    }
    ASSERT_FALSE(server.command.isEmpty());
    ::kill(process, ending == Ending::crash ? SIGKILL : SIGTERM);
    if (server.replacement && server.replacement->processId() == process)
        server.replacement->waitForFinished(waitLimitMilliseconds);
    // A server that was killed leaves its pid file and socket behind, which the next one clears away.
    ASSERT_TRUE(eventually([&] { return !soundServerAnswers() && !QFile::exists(QString("/proc/%1").arg(process)); }));
}

void startSoundServer()
{
    auto& server = soundServer();
    ASSERT_FALSE(server.command.isEmpty()) << "the sound server was never stopped";
    delete server.replacement;
    server.replacement = new QProcess; // kept to the end: the server ends with the tests, as the desktop's would
    // The desktop's own server knows nothing of the folders that each test gets, and keeps its cookie in the
    // desktop's home.
    auto environment = QProcessEnvironment::systemEnvironment();
    for (const auto* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.remove(folder);
    server.replacement->setProcessEnvironment(environment);
    endWithThisProgram(*server.replacement);
    server.replacement->setStandardOutputFile(QProcess::nullDevice());
    server.replacement->setStandardErrorFile(QProcess::nullDevice());
    server.replacement->start(server.command.first(), server.command.sliced(1));
    ASSERT_TRUE(eventually([] { return soundServerAnswers(); })) << "the sound server did not come back";
    run("pactl", {"set-default-source", server.defaultSource});
    run("pactl", {"set-default-sink", server.defaultSink});
}

Utterance::Utterance(const QString& clip)
{
    m_player.start("paplay", {"-d", "mic_feed", clip});
}

Utterance::~Utterance()
{
    m_player.kill();
    m_player.waitForFinished(waitLimitMilliseconds);
}

bool Utterance::wasSpoken() const
{
    return isOver() && m_player.exitStatus() == QProcess::NormalExit && m_player.exitCode() == 0;
}

Terminal::Terminal()
    // A title of its own, to know its window by.
    : m_title("terminal-" + QUuid::createUuid().toString(QUuid::Id128))
{
    endWithThisProgram(m_process);
    m_process.start(
        "xterm", {"-T", m_title, "-e", "sh", "-c", QString("stty -icanon -echo && exec cat > '%1'").arg(path())});
}

Terminal::~Terminal()
{
    m_process.terminate();
    m_process.waitForFinished(waitLimitMilliseconds);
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
