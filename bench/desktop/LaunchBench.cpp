#include "support/Bench.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

namespace vocto {
namespace {

/// A keyring entry, as a sign-in leaves it: the hotkey listens only for a signed-in user.
void storeSecret(const QString& account, const QString& secret)
{
    QProcess tool;
    tool.start("secret-tool", {"store", "--label=Vocto", "service", "com.marden.vocto", "account", account});
    tool.waitForStarted();
    tool.write(secret.toUtf8());
    tool.closeWriteChannel();
    tool.waitForFinished();
}

/// Vocto as the desktop entry starts it, signed in, with a home of its own and the service out of reach.
class Program {
public:
    Program(const QString& path, const QStringList& arguments, bool showInDock = true)
    {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
        environment.insert("XDG_DATA_HOME", m_home.filePath("data"));
        environment.insert("VOCTO_API_ORIGIN", "http://127.0.0.1:9");
        // As the desktop entry starts it: with the setting in place, Vocto does not start itself once more for it.
        environment.insert("OMP_WAIT_POLICY", "PASSIVE");
        QDir().mkpath(m_home.filePath("config/Vocto"));
        QFile suite(m_home.filePath("config/Vocto/group.com.marden.vocto.json"));
        suite.open(QIODevice::WriteOnly);
        suite.write(showInDock ? "{}" : R"({"showInDock": false})");
        suite.close();
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_started.start();
        m_process.start(path, arguments);
    }
    ~Program()
    {
        ::kill(pid_t(m_process.processId()), SIGTERM);
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished();
    }

    /// Milliseconds from the start to the line that says `ready`; negative when it never came.
    double timeTo(const QString& ready)
    {
        QByteArray printed;
        const bool came = bench::turnUntil([&] {
            printed += m_process.readAll();
            return printed.contains(ready.toUtf8()) || m_process.state() == QProcess::NotRunning;
        });
        return came && printed.contains(ready.toUtf8()) ? double(m_started.nsecsElapsed()) / 1e6 : -1;
    }
    QString id() const { return QString::number(m_process.processId()); }

private:
    QTemporaryDir m_home;
    QElapsedTimer m_started;
    QProcess m_process;
};

const QString ready = "Listening for the hotkey";

/// From the start of the program to the hotkey listening, against the first frame of an empty Qt Quick window in a
/// program of its own, taken turn about in the same run.
void launchToReadyHotkey(benchmark::State& state)
{
    storeSecret("vocto_session_token", "token");
    storeSecret("vocto_session_expires", "2100-01-01T00:00:00Z");
    std::vector<double> vocto;
    std::vector<double> empty;
    for (auto _ : state) {
        for (int round = 0; round < 10; ++round) {
            empty.push_back(Program(QCoreApplication::applicationFilePath(), {"--empty-window"}).timeTo("first frame"));
            vocto.push_back(Program(VOCTO_PROGRAM, {}).timeTo(ready));
            if (empty.back() < 0 || vocto.back() < 0) {
                state.SkipWithError("a program never got ready");
                return;
            }
        }
    }
    bench::report(state, "launch.empty_quick_window_first_frame", bench::median(empty), "ms");
    bench::report(state, "launch.vocto_ready_hotkey", bench::median(vocto), "ms");
    bench::report(state, "launch.ratio", bench::median(vocto) / bench::median(empty), "x");
}
BENCHMARK(launchToReadyHotkey)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Signed in, with the window closed: what Vocto holds, and how often it wakes, while nobody uses it.
void idleWithTheWindowClosed(benchmark::State& state)
{
    storeSecret("vocto_session_token", "token");
    storeSecret("vocto_session_expires", "2100-01-01T00:00:00Z");
    constexpr int seconds = 20;
    for (auto _ : state) {
        Program vocto(VOCTO_PROGRAM, {}, false);
        if (vocto.timeTo(ready) < 0) {
            state.SkipWithError("Vocto never got ready");
            return;
        }
        // What start-up began (the launch work against the unreachable service) settles first.
        QThread::sleep(5);
        const auto before = bench::contextSwitchesOf(vocto.id());
        QThread::sleep(seconds);
        const auto wakeUps = (bench::contextSwitchesOf(vocto.id()) - before) / seconds;
        bench::report(state, "idle.private_memory", bench::privateMemoryOf(vocto.id()) / 1e6, "MB");
        bench::report(state, "idle.wake_ups", wakeUps, "per s");
    }
}
BENCHMARK(idleWithTheWindowClosed)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace vocto
