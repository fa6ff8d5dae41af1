#include "support/Programs.h"
#include "support/Testing.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>

namespace vocto {
namespace {

/// The program as the user starts it, on the test's own desktop, signed in through the keyring as a restart finds
/// it, with the service out of reach.
class ProgramOnDesktop : public testing::Test {
protected:
    ProgramOnDesktop()
    {
        const auto expiry = QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODate);
        store("vocto_session_token", "token");
        store("vocto_session_expires", expiry);
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VOCTO_API_ORIGIN", "http://127.0.0.1:9");
        environment.insert("TMPDIR", temporary.path());
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        endWithThisProgram(program);
    }
    ~ProgramOnDesktop() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    }

    static void store(const QString& account, const QString& secret)
    {
        QProcess tool;
        tool.start("secret-tool", {"store", "--label=Vocto", "service", "com.marden.vocto", "account", account});
        ASSERT_TRUE(tool.waitForStarted());
        tool.write(secret.toUtf8());
        tool.closeWriteChannel();
        ASSERT_TRUE(tool.waitForFinished());
        ASSERT_EQ(tool.exitCode(), 0);
    }

    bool hasWindow() const
    {
        QProcess search;
        search.start("xdotool", {"search", "--onlyvisible", "--name", "^Vocto$"});
        return search.waitForFinished() && search.exitCode() == 0;
    }

    QTemporaryDir temporary;
    QProcess program;
};

// Started from a terminal, with none of the settings that the desktop entry makes.
TEST_F(ProgramOnDesktop, StartsSignedInWithSleepingWorkersAndEndsCleanlyOnSigterm)
{
    auto environment = program.processEnvironment();
    environment.remove("OMP_WAIT_POLICY");
    program.setProcessEnvironment(environment);
    program.start(VOCTO_PROGRAM, {});
    ASSERT_TRUE(program.waitForStarted());
    // The signed-in window opens, with the hotkey, the socket and the launch work running behind it.
    ASSERT_TRUE(eventually([&] { return hasWindow() || program.state() == QProcess::NotRunning; }));
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAll().toStdString();
    // The engines' threading library read the setting as the program was loaded.
    QFile loadedWith(QString("/proc/%1/environ").arg(program.processId()));
    ASSERT_TRUE(loadedWith.open(QIODevice::ReadOnly));
    EXPECT_TRUE(loadedWith.readAll().split('\0').contains("OMP_WAIT_POLICY=PASSIVE"));
    drainEvents();
    ::kill(pid_t(program.processId()), SIGTERM);
    ASSERT_TRUE(eventually([&] { return program.state() == QProcess::NotRunning; }));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAll().toStdString();
    EXPECT_TRUE(QDir(temporary.path()).entryList({"*.m4a"}, QDir::Files).isEmpty());
}

} // namespace
} // namespace vocto
