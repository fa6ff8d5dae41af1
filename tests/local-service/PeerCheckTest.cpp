#include "ServiceFixture.h"
#include "VoctoKit/base/SocketOwner.h"
#include "support/AnotherUser.h"

#include <QTcpSocket>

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

using PeerCheckTest = ServiceTest;

TEST_F(PeerCheckTest, DropsConnectionsOfAnotherUser)
{
    if (getuid() != 0)
        GTEST_SKIP() << "Only root can connect as another user.";
    const QByteArray request = "GET /v1/tones HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    EXPECT_FALSE(answersAnotherUser(port(), nobody, request));
    // The service's own user is still served.
    EXPECT_TRUE(answersAnotherUser(port(), getuid(), request));
}

} // namespace

} // namespace vocto::local
