#include "support/Bench.h"

#include "VoctoKit/base/Json.h"
#include "VoctoKit/data/Database.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

#include <csignal>

namespace vocto {
namespace {

constexpr int eventCount = 100'000;
constexpr int pushBatch = 1000;

/// One request to a loopback port, and its whole answer; the service closes nothing, so the length ends it.
QByteArray exchange(quint16 port, const QByteArray& request)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    socket.waitForConnected();
    socket.write(request);
    QByteArray answer;
    while (socket.waitForReadyRead(30'000)) {
        answer += socket.readAll();
        const auto headEnd = answer.indexOf("\r\n\r\n");
        static const QRegularExpression length("Content-Length: (\\d+)", QRegularExpression::CaseInsensitiveOption);
        const auto match = length.match(QString::fromLatin1(answer.left(headEnd)));
        if (headEnd >= 0 && match.hasMatch() && answer.size() - headEnd - 4 >= match.captured(1).toLongLong())
            break;
    }
    return answer;
}

QByteArray request(quint16 port, const QByteArray& method, const QByteArray& target, const QByteArray& body = {},
    const QByteArray& extra = {})
{
    return exchange(port,
        method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n" + extra
            + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
}

void storeSecret(const QString& account, const QString& secret)
{
    QProcess tool;
    tool.start("secret-tool", {"store", "--label=Vocto", "service", "com.marden.vocto", "account", account});
    tool.waitForStarted();
    tool.write(secret.toUtf8());
    tool.closeWriteChannel();
    tool.waitForFinished();
}

/// The local service with a dictionary log of `eventCount` adds, and the session of a signed-in device.
class FilledService {
public:
    FilledService()
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(VOCTO_LOCAL_SERVICE, {"--data", m_data.path()});
        QByteArray printed;
        bench::turnUntil([&] {
            m_process.waitForReadyRead(100);
            printed += m_process.readAll();
            return printed.contains("Listening on");
        });
        static const QRegularExpression listening("127\\.0\\.0\\.1:(\\d+)");
        port = quint16(listening.match(QString::fromLatin1(printed)).captured(1).toUInt());
        signIn();
        fill();
    }
    ~FilledService()
    {
        m_process.terminate();
        m_process.waitForFinished();
    }

    quint16 port = 0;
    QString token;
    QString expiresAt;

private:
    void signIn()
    {
        // The service sends the token only to a listener that waits; the token is read off the redirect.
        QTcpServer waiting;
        waiting.listen(QHostAddress::LocalHost);
        const auto state = QUrl::toPercentEncoding(QString("BENCH:%1:BENCH-DEVICE").arg(waiting.serverPort()));
        const auto page = request(port, "GET", "/v1/auth/desktop/start?provider=apple&state=" + state);
        static const QRegularExpression formKey(R"re(name="form" value="([0-9a-f]+)")re");
        const auto key = formKey.match(QString::fromUtf8(page)).captured(1).toUtf8();
        const auto confirmed = request(port, "POST", "/v1/auth/desktop/confirm", "state=" + state + "&form=" + key,
            "Content-Type: application/x-www-form-urlencoded\r\n");
        static const QRegularExpression location("Location: (\\S+)");
        const QUrlQuery query(QUrl(location.match(QString::fromLatin1(confirmed)).captured(1)));
        token = query.queryItemValue("session_token", QUrl::FullyDecoded);
        expiresAt = query.queryItemValue("expires_at", QUrl::FullyDecoded);
    }

    void fill()
    {
        for (int batch = 0; batch < eventCount / pushBatch; ++batch) {
            QJsonArray events;
            for (int index = 0; index < pushBatch; ++index)
                events.append(QJsonObject{{"op", "add"}, {"id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                    {"text", QString("word%1").arg(batch * pushBatch + index)}});
            request(port, "POST", "/v1/dictionary/events", json::serialize(QJsonObject{{"events", events}}),
                "Authorization: Bearer " + token.toUtf8() + "\r\nContent-Type: application/json\r\n");
        }
    }

    QTemporaryDir m_data;
    QProcess m_process;
};

/// Vocto signed in to the service, in a home of its own, pulling the whole log as it starts.
class SignedInProgram {
public:
    explicit SignedInProgram(const FilledService& service)
    {
        storeSecret("vocto_session_token", service.token);
        storeSecret("vocto_session_expires", service.expiresAt);
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
        environment.insert("XDG_DATA_HOME", m_home.filePath("data"));
        environment.insert("VOCTO_API_ORIGIN", QString("http://127.0.0.1:%1").arg(service.port));
        environment.insert("OMP_WAIT_POLICY", "PASSIVE");
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_started.start();
        m_process.start(VOCTO_PROGRAM, {});
    }
    ~SignedInProgram()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    /// The entries in the program's dictionary, read beside it; -1 before its store exists.
    int entries()
    {
        const auto path = m_home.filePath("data/Vocto/Vocto.store");
        if (!QFileInfo::exists(path))
            return -1;
        try {
            if (!m_store)
                m_store = std::make_unique<Database>(path, Database::Access::readOnly);
            return int(m_store
                    ->select(
                        [](const Statement& row) { return row.integer(0); }, "SELECT COUNT(*) FROM ZDICTIONARYENTRY")
                    .front());
        } catch (const std::exception&) {
            return -1; // the table is not made yet
        }
    }

    double elapsed() const { return double(m_started.nsecsElapsed()) / 1e6; }

    /// Milliseconds from SIGTERM to the program's end; negative when it did not end within a minute.
    double quit()
    {
        QElapsedTimer quitting;
        quitting.start();
        ::kill(pid_t(m_process.processId()), SIGTERM);
        const bool ended = m_process.waitForFinished(60'000);
        return ended ? double(quitting.nsecsElapsed()) / 1e6 : -1;
    }

private:
    QTemporaryDir m_home;
    QElapsedTimer m_started;
    QProcess m_process;
    std::unique_ptr<Database> m_store;
};

/// The same rows written bare: one transaction of prepared inserts into a table like the dictionary's.
double bareInsertMilliseconds()
{
    const QTemporaryDir folder;
    auto database = Database::openOrCreate(folder.filePath("bare.sqlite"));
    database.execute("CREATE TABLE entries (Z_PK INTEGER PRIMARY KEY, ZID TEXT, ZTEXT TEXT, ZREPLACEMENT TEXT, "
                     "ZCREATEDAT INTEGER)");
    database.execute("CREATE INDEX entries_id ON entries (ZID)");
    QElapsedTimer timer;
    timer.start();
    database.transaction([&] {
        for (int index = 0; index < eventCount; ++index)
            database.execute("INSERT INTO entries (ZID, ZTEXT, ZREPLACEMENT, ZCREATEDAT) VALUES (?, ?, ?, ?)",
                QUuid::createUuid(), QString("word%1").arg(index), std::optional<QString>(), qint64(0));
    });
    return double(timer.nsecsElapsed()) / 1e6;
}

/// A first pull of 100,000 dictionary events from the local service, as the program applies it after its start,
/// and how long SIGTERM takes while it does and once it is done; beside the bare insert of the same rows.
void largePull(benchmark::State& state)
{
    for (auto _ : state) {
        const FilledService service;
        if (service.token.isEmpty()) {
            state.SkipWithError("the service gave no session");
            return;
        }
        double firstRows = -1;
        double allRows = -1;
        {
            SignedInProgram vocto(service);
            bench::turnUntil(
                [&] {
                    const auto entries = vocto.entries();
                    if (entries > 0 && firstRows < 0)
                        firstRows = vocto.elapsed();
                    return entries >= eventCount;
                },
                std::chrono::seconds(600));
            allRows = vocto.elapsed();
            if (vocto.entries() < eventCount) {
                state.SkipWithError("the pull was never applied");
                return;
            }
            bench::report(state, "sync.quit_after_pull", vocto.quit(), "ms");
        }
        bench::report(state, "sync.apply_100000_events", allRows - firstRows, "ms");
        bench::report(state, "sync.start_to_100000_events", allRows, "ms");
        bench::report(state, "sync.events_per_second", eventCount / ((allRows - firstRows) / 1000), "per s");
        {
            SignedInProgram vocto(service);
            bench::turnUntil([&] { return vocto.entries() > 0; }, std::chrono::seconds(600));
            const auto entries = vocto.entries();
            bench::report(state, "sync.quit_during_pull", vocto.quit(), "ms");
            bench::report(state, "sync.entries_at_quit", entries, "rows");
        }
        bench::report(state, "sync.bare_sqlite_insert_100000_rows", bareInsertMilliseconds(), "ms");
    }
}
BENCHMARK(largePull)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace vocto
