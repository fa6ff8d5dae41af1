#include "server/SocketOwner.h"

#include "ServiceFixture.h"

#include <QTcpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vocto::local {

namespace {

TEST(SocketOwnerTest, FindsTheSocketByBothEnds)
{
    // Two sockets share the local port 40000 (one to port 8080, one to 9090), as connect() allows.
    const QByteArray ipv4 =
        "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
        "   0: 0100007F:1F90 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 1 1\n"
        "   1: 0100007F:9C40 0100007F:1F90 01 00000000:00000000 00:00000000 00000000  1000        0 2 1\n"
        "   2: 0100007F:9C40 0100007F:2382 01 00000000:00000000 00:00000000 00000000  1001        0 3 1\n";
    const QHostAddress loopback(QHostAddress::LocalHost);
    EXPECT_EQ(findSocketOwner(ipv4, {loopback, 40000}, {loopback, 8080}), 1000u);
    EXPECT_EQ(findSocketOwner(ipv4, {loopback, 40000}, {loopback, 9090}), 1001u);
    EXPECT_EQ(findSocketOwner(ipv4, {loopback, 40001}, {loopback, 8080}), std::nullopt);

    const QByteArray ipv6 =
        "  sl  local_address                         remote_address                        st tx_queue rx_queue tr "
        "tm->when retrnsmt   uid  timeout inode\n"
        "   0: 00000000000000000000000001000000:9C40 00000000000000000000000001000000:1F90 01 00000000:00000000 "
        "00:00000000 00000000  1002        0 4 1\n";
    const QHostAddress loopback6(QHostAddress::LocalHostIPv6);
    EXPECT_EQ(findSocketOwner(ipv6, {loopback6, 40000}, {loopback6, 8080}), 1002u);
}

TEST(SocketOwnerTest, NamesTheOwnerOfARealConnection)
{
    for (const auto& address : {QHostAddress(QHostAddress::LocalHost), QHostAddress(QHostAddress::LocalHostIPv6)}) {
        QTcpServer server;
        if (!server.listen(address))
            continue; // no IPv6 on this machine
        QTcpSocket client;
        client.connectToHost(address, server.serverPort());
        ASSERT_TRUE(client.waitForConnected(5000));
        EXPECT_EQ(
            tcpSocketOwner({client.localAddress(), client.localPort()}, {address, server.serverPort()}), getuid());
    }
}

/// Connects to the port as another user and reports whether any byte of an answer came back.
bool answersAnotherUser(quint16 port, uid_t user)
{
    const pid_t child = fork();
    if (child == 0) {
        // Only system calls from here on: the child of a threaded process must not touch Qt.
        if (setuid(user) != 0)
            _exit(2);
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            _exit(3);
        const char request[] = "GET /v1/tones HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        (void)!write(socket, request, sizeof request - 1);
        char answer[64];
        _exit(read(socket, answer, sizeof answer) > 0 ? 1 : 0);
    }
    int status = -1;
    EXPECT_TRUE(eventually([&] { return waitpid(child, &status, WNOHANG) == child; }));
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_LT(WEXITSTATUS(status), 2) << "the other user could not even connect";
    return WEXITSTATUS(status) == 1;
}

using PeerCheckTest = ServiceTest;

TEST_F(PeerCheckTest, DropsConnectionsOfAnotherUser)
{
    if (getuid() != 0)
        GTEST_SKIP() << "Only root can connect as another user.";
    constexpr uid_t nobody = 65534;
    EXPECT_FALSE(answersAnotherUser(port(), nobody));
    // The service's own user is still served.
    EXPECT_TRUE(answersAnotherUser(port(), getuid()));
}

} // namespace

} // namespace vocto::local
