#include "TestCertificates.h"
#include "VoctoKit/service/APIClient.h"
#include "VoctoKit/service/VoctoWebSocket.h"
#include "support/FakeClock.h"
#include "support/ScriptedPeer.h"
#include "support/Testing.h"

namespace vocto {
namespace {

using Issued = TestAuthority::Issued;
using KeyType = TestAuthority::KeyType;

struct Chains {
    Issued root = TestAuthority::anchor("Test Root");
    Issued intermediate = TestAuthority::issue(root, "Test Intermediate", {.names = {}, .authority = true});
    Issued leaf = TestAuthority::issue(intermediate, "localhost", {});
    Issued rsaLeaf = TestAuthority::issue(intermediate, "localhost", {.keyType = KeyType::rsa2048});
    Issued expired = TestAuthority::issue(
        intermediate, "localhost", {.from = std::chrono::hours(-48), .until = std::chrono::hours(-24)});
    Issued misnamed = TestAuthority::issue(intermediate, "other.example", {.names = {"other.example"}});
    Issued stranger = TestAuthority::anchor("Stranger Root");
    Issued strangersLeaf = TestAuthority::issue(stranger, "localhost", {});
    Issued oddRoot = TestAuthority::anchor("Odd Root", KeyType::ecP521);
    Issued oddLeaf = TestAuthority::issue(oddRoot, "localhost", {.keyType = KeyType::rsa3072});
};

const Chains& chains()
{
    static const Chains made;
    return made;
}

class CertificatePinningTest : public testing::Test {
protected:
    // Qt's own checks would accept the test chains, so every refusal below is the pinning's own.
    void SetUp() override
    {
        auto trusting = usualConfiguration;
        trusting.addCaCertificate(chains().root.certificate);
        trusting.addCaCertificate(chains().stranger.certificate);
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    void TearDown() override { QSslConfiguration::setDefaultConfiguration(usualConfiguration); }

    const QSslConfiguration usualConfiguration = QSslConfiguration::defaultConfiguration();
    enum class Outcome { accepted, refused };

    struct Server {
        QList<QSslCertificate> chain;
        QSslKey key;
    };

    /// Asks a TLS peer for the devices `times` times; checks that a refused peer saw nothing at all.
    Outcome attempt(const Server& server, const QStringList& pins, const QList<QSslCertificate>& anchors, int times = 1)
    {
        ScriptedPeer peer(ScriptedPeer::Tls{server.chain, server.key});
        peer.on("GET", "/v1/me/devices", ScriptedPeer::Response::json(200, R"({"devices": []})"));
        ServiceSession session(Endpoints{.apiOrigin = peer.origin(), .pins = pins}, clock, anchors);
        auto outcome = Outcome::accepted;
        for (int time = 0; time < times; ++time) {
            try {
                await(APIClient("token-1", session).fetchDevices());
            } catch (const TransportError& error) {
                EXPECT_EQ(error.reason(), TransportError::Reason::certificateRefused);
                outcome = Outcome::refused;
            }
        }
        drainEvents();
        if (outcome == Outcome::refused) {
            EXPECT_EQ(peer.bytesReceived(), 0);
            EXPECT_TRUE(peer.requests().empty());
        }
        connections = peer.connectionCount();
        return outcome;
    }

    static Server usual(const Issued& leaf)
    {
        return {{leaf.certificate, chains().intermediate.certificate}, leaf.key};
    }
    static QStringList pin(const Issued& issued) { return {TestAuthority::pinOf(issued.certificate)}; }

    FakeClock clock;
    int connections = 0;
};

TEST_F(CertificatePinningTest, AcceptsATrustedChainWithAPinnedKeyAnywhereInIt)
{
    const auto& made = chains();
    const QList anchors{made.root.certificate};
    EXPECT_EQ(attempt(usual(made.leaf), pin(made.leaf), anchors), Outcome::accepted);
    EXPECT_EQ(attempt(usual(made.leaf), pin(made.intermediate), anchors), Outcome::accepted);
    EXPECT_EQ(attempt(usual(made.leaf), pin(made.root), anchors), Outcome::accepted);
    EXPECT_EQ(attempt(usual(made.rsaLeaf), pin(made.rsaLeaf), anchors), Outcome::accepted);
    // A second pin may stand for the next key.
    EXPECT_EQ(attempt(usual(made.leaf), pin(made.stranger) + pin(made.leaf), anchors), Outcome::accepted);
}

TEST_F(CertificatePinningTest, RefusesBeforeTheRequestLeaves)
{
    const auto& made = chains();
    const QList anchors{made.root.certificate};
    struct Case {
        const char* name;
        Server server;
        QStringList pins;
        QList<QSslCertificate> anchors;
    };
    const std::vector<Case> cases{
        {"trusted but unpinned", usual(made.leaf), pin(made.stranger), anchors},
        {"pinned but expired", usual(made.expired), pin(made.expired), anchors},
        {"pinned but for another name", usual(made.misnamed), pin(made.misnamed), anchors},
        {"pinned but untrusted", usual(made.leaf), pin(made.leaf), {made.stranger.certificate}},
        {"pinned but self-signed", {{made.stranger.certificate}, made.stranger.key}, pin(made.stranger), anchors},
        {"a pinned certificate sent along with a trusted chain",
            {{made.leaf.certificate, made.intermediate.certificate, made.strangersLeaf.certificate}, made.leaf.key},
            pin(made.strangersLeaf), anchors},
        {"only keys that cannot be pinned", {{made.oddLeaf.certificate}, made.oddLeaf.key},
            pin(made.oddLeaf) + pin(made.oddRoot), {made.oddRoot.certificate}},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(attempt(entry.server, entry.pins, entry.anchors), Outcome::refused) << entry.name;
}

TEST_F(CertificatePinningTest, AnAcceptedConnectionIsReusedAndARefusedOneNever)
{
    const auto& made = chains();
    EXPECT_EQ(attempt(usual(made.leaf), pin(made.leaf), {made.root.certificate}, 3), Outcome::accepted);
    EXPECT_EQ(connections, 1);
    EXPECT_EQ(attempt(usual(made.leaf), pin(made.stranger), {made.root.certificate}, 2), Outcome::refused);
    EXPECT_EQ(connections, 2);
}

TEST_F(CertificatePinningTest, TheWebSocketOpensOnlyOverAPinnedChain)
{
    const auto& made = chains();
    const auto server = usual(made.leaf);
    for (const auto& [pins, accepted] :
        {std::pair{pin(made.intermediate), true}, std::pair{pin(made.stranger), false}}) {
        ScriptedPeer peer(ScriptedPeer::Tls{server.chain, server.key});
        peer.onText([](ScriptedPeer::PeerSocket& client, const QString&) { client.sendJson({{"type", "auth_ok"}}); });
        ServiceSession session(Endpoints{.apiOrigin = peer.origin(), .pins = pins}, clock, {made.root.certificate});
        VoctoWebSocket socket(session);
        int refusals = 0;
        socket.onUnauthorized = [&] { ++refusals; };
        socket.connect("token-1");
        if (accepted) {
            EXPECT_TRUE(eventually([&] { return socket.isConnected(); }));
            EXPECT_EQ(peer.sockets().at(0).frames().at(0).json().value("token"), "token-1");
        } else {
            // Refused like any failed handshake: retried later, and the session stays.
            EXPECT_TRUE(eventually([&] { return clock.hasTimerIn(VoctoWebSocket::firstBackoff); }));
            EXPECT_EQ(peer.bytesReceived(), 0);
            EXPECT_TRUE(peer.sockets().empty());
            EXPECT_EQ(refusals, 0);
        }
    }
}

TEST_F(CertificatePinningTest, DigestsCoverTheWholePublicKeyInfoOfSupportedKeysOnly)
{
    const auto& made = chains();
    EXPECT_EQ(CertificatePinning::keyDigest(made.leaf.certificate), TestAuthority::pinOf(made.leaf.certificate));
    EXPECT_EQ(CertificatePinning::keyDigest(made.rsaLeaf.certificate), TestAuthority::pinOf(made.rsaLeaf.certificate));
    EXPECT_EQ(CertificatePinning::keyDigest(made.rsaLeaf.certificate)->size(), 44);
    EXPECT_EQ(CertificatePinning::keyDigest(made.oddLeaf.certificate), std::nullopt);
    EXPECT_EQ(CertificatePinning::keyDigest(made.oddRoot.certificate), std::nullopt);
}

TEST_F(CertificatePinningTest, OtherHostsAreLeftToTheUsualChecks)
{
    const CertificatePinning pinning("api.example", {}, {});
    EXPECT_TRUE(pinning.covers("api.example"));
    EXPECT_FALSE(pinning.covers("API.example"));
    EXPECT_FALSE(pinning.covers("cdn.example"));
    EXPECT_FALSE(CertificatePinning("", {}, {}).covers(""));
}

} // namespace
} // namespace vocto
