#include "ServiceFixture.h"

#include "support/Programs.h"

#include <QProcess>
#include <QRegularExpression>
#include <QWebSocket>

namespace vocto::local {

namespace {

class ProgramTest : public testing::Test {
protected:
    ~ProgramTest() override
    {
        program.kill();
        program.waitForFinished();
    }

    /// Starts the program and gives the port from the line that it prints.
    quint16 start(const QStringList& arguments)
    {
        endWithThisProgram(program);
        program.start(VOCTO_LOCAL_SERVICE, arguments);
        static const QRegularExpression listening(R"(Listening on http://127\.0\.0\.1:(\d+))");
        QString output;
        EXPECT_TRUE(eventually([&] {
            output += QString::fromUtf8(program.readAllStandardOutput());
            return listening.match(output).hasMatch() || program.state() == QProcess::NotRunning;
        }));
        return static_cast<quint16>(listening.match(output).captured(1).toUInt());
    }

    QTemporaryDir folder;
    QProcess program;
};

TEST_F(ProgramTest, ServesItsStateFolderAndSurvivesGarbage)
{
    const auto port = start({"--port", "0", "--data", folder.filePath("state")});
    ASSERT_NE(port, 0);
    const QByteArray host = "Host: 127.0.0.1:" + QByteArray::number(port) + "\r\n";
    EXPECT_EQ(exchange(port, "\x16\x03\x01 not http\r\n\r\n").status, 400);
    EXPECT_EQ(
        exchange(port, "POST /v1/stats/sessions HTTP/1.1\r\n" + host + "Content-Length: 3\r\n\r\n{{{").status, 401);
    EXPECT_EQ(exchange(port, "GET /v1/tones HTTP/1.1\r\n" + host + "\r\n").status, 401);
    EXPECT_EQ(program.state(), QProcess::Running);
    EXPECT_TRUE(QFile::exists(folder.filePath("state/local-service.sqlite")));
    EXPECT_EQ(QFile::permissions(folder.filePath("state")) & (QFile::ReadGroup | QFile::ReadOther), 0);
}

/// Stopped as a session's end or ./run stops it, the service tells its clients that it goes away, which they take for
/// an orderly end and not for a lost connection.
TEST_F(ProgramTest, AStopClosesItsWebSocketsAsGoingAway)
{
    const auto port = start({"--port", "0", "--data", folder.filePath("state")});
    ASSERT_NE(port, 0);
    QWebSocket client;
    client.open(QUrl(QString("ws://127.0.0.1:%1/v1/ws").arg(port)));
    ASSERT_TRUE(eventually([&] { return client.state() == QAbstractSocket::ConnectedState; }));
    program.terminate();
    ASSERT_TRUE(eventually([&] { return client.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(client.closeCode(), QWebSocketProtocol::CloseCodeGoingAway);
    EXPECT_EQ(client.error(), QAbstractSocket::UnknownSocketError) << client.errorString().toStdString();
    ASSERT_TRUE(eventually([&] { return program.state() == QProcess::NotRunning; }));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

TEST_F(ProgramTest, SaysWhyItCannotStart)
{
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* message;
    };
    QTcpServer occupant;
    ASSERT_TRUE(occupant.listen(QHostAddress::LocalHost));
    QFile blocker(folder.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    const std::vector<Case> cases{
        {{"--port", "70000"}, 2, "--port takes a number"},
        {{"--port", QString::number(occupant.serverPort()), "--data", folder.filePath("state")}, 1, "is not free"},
        {{"--data", folder.filePath("file/state")}, 1, "Could not create"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.arguments.join(' ').toStdString());
        program.start(VOCTO_LOCAL_SERVICE, testCase.arguments);
        ASSERT_TRUE(eventually([&] { return program.state() == QProcess::NotRunning; }));
        EXPECT_EQ(program.exitCode(), testCase.exitCode);
        EXPECT_THAT(QString::fromUtf8(program.readAllStandardError()), HasText(testCase.message));
    }
}

} // namespace

} // namespace vocto::local
