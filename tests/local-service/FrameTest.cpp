#include "ServiceFixture.h"

namespace vocto::local {

namespace {

using FrameTest = ServiceTest;

TEST_F(FrameTest, AnswersOnlyAtItsOwnLoopbackAddress)
{
    const auto token = signIn();
    const auto own = QByteArray::number(port());
    const std::vector<std::pair<QByteArray, int>> cases{{"127.0.0.1:" + own, 200}, {"localhost:" + own, 200},
        {"LOCALHOST:" + own, 200}, {"[::1]:" + own, 200}, {"127.0.0.1", 403}, {"127.0.0.1:1", 403},
        {"vocto.example:" + own, 403}, {"", 403}};
    for (const auto& [host, status] : cases) {
        SCOPED_TRACE(host.toStdString());
        const auto answer = exchange(port(),
            "GET /v1/me HTTP/1.1\r\nHost: " + host + "\r\nAuthorization: Bearer " + token.toUtf8() + "\r\n\r\n");
        EXPECT_EQ(answer.status, status);
        if (status == 403)
            EXPECT_EQ(answer.errorCode(), "wrong_host");
    }
}

TEST_F(FrameTest, ListensOnLoopbackOnly)
{
    QTcpSocket socket;
    for (const auto& address : QNetworkInterface::allAddresses()) {
        if (address.isLoopback())
            continue;
        SCOPED_TRACE(address.toString().toStdString());
        socket.connectToHost(address, port());
        EXPECT_FALSE(socket.waitForConnected(2000));
        socket.abort();
    }
}

TEST_F(FrameTest, RefusesRequestsWithoutALiveToken)
{
    const std::vector<std::pair<QByteArray, QString>> routes{{"GET", "/v1/me"}, {"PATCH", "/v1/me"},
        {"GET", "/v1/me/devices"}, {"DELETE", "/v1/me/devices/1"}, {"DELETE", "/v1/me/account"},
        {"DELETE", "/v1/auth/session"}, {"GET", "/v1/tones"}, {"POST", "/v1/format"}, {"POST", "/v1/transcribe"},
        {"GET", "/v1/dictionary/events"}, {"POST", "/v1/snippets/events"}, {"POST", "/v1/stats/sessions"},
        {"GET", "/v1/stats?period=day"}, {"GET", "/v1/stats/heatmap?months=12"}};
    for (const auto& [method, path] : routes) {
        SCOPED_TRACE((method + ' ' + path).toStdString());
        EXPECT_EQ(send(method, path).status, 401);
        EXPECT_EQ(send(method, path, {}, "made-up-token").errorCode(), "unauthorized");
    }
}

TEST_F(FrameTest, AnswersMalformedRequestsWithAClientErrorAndStaysUp)
{
    const auto token = signIn();
    const std::vector<std::tuple<QByteArray, QString, QByteArray, int>> cases{
        {"PATCH", "/v1/me", "{\"first_name\": ", 400}, {"PATCH", "/v1/me", "[1, 2]", 400},
        {"PATCH", "/v1/me", "{\"first_name\": 3, \"last_name\": \"x\"}", 400},
        {"POST", "/v1/dictionary/events", "\xff\xfe{}", 400}, {"POST", "/v1/format", "", 400},
        {"GET", "/v1/nothing-here", "", 404}, {"PUT", "/v1/me", "{}", 405}, {"DELETE", "/v1/me/devices/x", "", 404}};
    for (const auto& [method, path, body, status] : cases) {
        SCOPED_TRACE((method + ' ' + path + ' ' + body).toStdString());
        EXPECT_EQ(send(method, path, body, token).status, status);
    }
    for (const auto& start : std::vector<QByteArray>{"\x16\x03\x01 not http\r\n\r\n", "get /v1/me HTTP/1.1\r\n\r\n",
             "GET /v1/me HTTP/2\r\n\r\n", "GET /v1 me HTTP/1.1\r\n\r\n", QByteArray(9000, 'G')}) {
        const auto answer = exchange(port(), start);
        EXPECT_THAT(answer.status, testing::AnyOf(400, 414));
        EXPECT_EQ(answer.errorCode(), "malformed_request");
    }
    EXPECT_EQ(send("GET", "/v1/me", {}, token).status, 200);
}

TEST_F(FrameTest, ReadsARequestThatArrivesInPieces)
{
    const auto token = signIn();
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port());
    ASSERT_TRUE(socket.waitForConnected(5000));
    const auto request = "GET /v1/me HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port())
        + "\r\nAuthorization: Bearer " + token.toUtf8() + "\r\n\r\n";
    QByteArray received;
    for (const auto& piece : {request.left(5), request.mid(5, 20), request.mid(25)}) {
        socket.write(piece);
        socket.flush();
        // Each piece on its own turn of the service's event loop.
        drainEvents();
    }
    ASSERT_TRUE(eventually([&] {
        received += socket.readAll();
        return received.contains("\r\n\r\n{");
    }));
    EXPECT_TRUE(received.startsWith("HTTP/1.1 200 OK")) << received.toStdString();
}

} // namespace

} // namespace vocto::local
