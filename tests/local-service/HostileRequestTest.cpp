#include "ServiceFixture.h"
#include "server/LoopbackListener.h"

#include <QTcpSocket>

namespace vocto::local {

namespace {

using HostileRequestTest = ServiceTest;

/// An answer of any kind shows that the service still serves.
const QByteArray tones = "GET /v1/tones HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

/// A request head that announces a body, sent without the body.
QByteArray headOnly(const QByteArray& method, const QByteArray& path, qint64 length, const QByteArray& extra = {})
{
    return method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: "
        + QByteArray::number(length) + "\r\n" + extra + "\r\n";
}

TEST_F(HostileRequestTest, ARequestIsJudgedByItsHeadBeforeItsBodyIsRead)
{
    // One unauthenticated 1.5 GiB body once took the service to 3.4 GB. Each head below is answered at once, while
    // its body has not even been sent.
    const auto token = signIn();
    const qint64 huge = 1'610'612'736;
    struct Case {
        const char* what;
        QByteArray head;
        int status;
    };
    const std::vector<Case> cases = {
        {"no token", headOnly("POST", "/v1/dictionary/events", huge), 401},
        {"a wrong token", headOnly("POST", "/v1/transcribe", 1000, "Authorization: Bearer wrong\r\n"), 401},
        {"an open route", headOnly("POST", "/v1/auth/desktop/confirm", huge), 413},
        {"a signed-in route",
            headOnly("POST", "/v1/dictionary/events", huge, "Authorization: Bearer " + token.toUtf8() + "\r\n"), 413},
        {"a recording larger than any",
            headOnly("POST", "/v1/transcribe", 64 * 1024 * 1024, "Authorization: Bearer " + token.toUtf8() + "\r\n"),
            413},
        {"a body in chunks", headOnly("POST", "/v1/dictionary/events", 0, "Transfer-Encoding: chunked\r\n"), 411},
        {"two lengths", headOnly("POST", "/v1/dictionary/events", 2, "Content-Length: 5\r\n"), 400},
        {"a head without end", "GET /v1/tones HTTP/1.1\r\nX-Filler: " + QByteArray(70 * 1024, 'x'), 431},
    };
    for (const auto& [what, head, status] : cases) {
        SCOPED_TRACE(what);
        const auto answer = exchange(port(), head);
        EXPECT_EQ(answer.status, status);
        EXPECT_EQ(answer.header("Connection"), "close");
    }
    // A body within the limits is still read and served.
    EXPECT_EQ(sendJson("POST", "/v1/dictionary/events", QJsonObject{{"events", QJsonArray{}}}, token).status, 200);
}

TEST_F(HostileRequestTest, AClientThatSendsTheRefusedBodyAnywayReadsTheRefusal)
{
    const QByteArray body(200'000, 'x');
    const auto answer = exchange(port(), headOnly("POST", "/v1/dictionary/events", body.size()) + body);
    EXPECT_EQ(answer.status, 401);
    EXPECT_EQ(answer.errorCode(), "unauthorized");
}

TEST_F(HostileRequestTest, ASilentConnectionIsClosedAfterTheIdleLimit)
{
    QTcpSocket silent, halfway;
    silent.connectToHost(QHostAddress::LocalHost, port());
    halfway.connectToHost(QHostAddress::LocalHost, port());
    ASSERT_TRUE(eventually([&] {
        return silent.state() == QAbstractSocket::ConnectedState && halfway.state() == QAbstractSocket::ConnectedState;
    }));
    halfway.write("GET /v1/tones HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    ASSERT_TRUE(eventually([&] { return halfway.bytesToWrite() == 0; }));
    drainEvents();
    clock.advance(LoopbackListener::idleLimit - 1s);
    drainEvents();
    EXPECT_EQ(silent.state(), QAbstractSocket::ConnectedState);
    clock.advance(1s);
    EXPECT_TRUE(eventually([&] {
        return silent.state() == QAbstractSocket::UnconnectedState
            && halfway.state() == QAbstractSocket::UnconnectedState;
    }));
    EXPECT_EQ(exchange(port(), tones).status, 401);
}

TEST_F(HostileRequestTest, ConnectionsBeyondTheLimitAreClosedAndTheUserIsServedOnceTheyGo)
{
    // 300 silent connections once used up the service's descriptors.
    std::vector<std::unique_ptr<QTcpSocket>> silent;
    for (int index = 0; index < 80; ++index) {
        silent.push_back(std::make_unique<QTcpSocket>());
        silent.back()->connectToHost(QHostAddress::LocalHost, port());
    }
    const auto closed = [&] {
        return std::ranges::count_if(
            silent, [](const auto& socket) { return socket->state() == QAbstractSocket::UnconnectedState; });
    };
    EXPECT_TRUE(eventually([&] { return closed() == 80 - ConnectionPolicy{}.connectionLimit; }));
    EXPECT_EQ(exchange(port(), tones).status, 0) << "no room yet";
    clock.advance(LoopbackListener::idleLimit);
    EXPECT_TRUE(eventually([&] { return closed() == 80; }));
    EXPECT_EQ(exchange(port(), tones).status, 401);
}

} // namespace

} // namespace vocto::local
