#include "VoctoKit/dictation/DeepgramTokenManager.h"
#include "VoctoKit/account/AuthManager.h"
#include "VoctoKit/service/ServiceSession.h"
#include "support/FakeClock.h"
#include "support/ScriptedPeer.h"
#include "support/TestData.h"
#include "support/Testing.h"

namespace vocto {
namespace {

using Response = ScriptedPeer::Response;

class DeepgramTokenManagerTest : public testing::Test {
protected:
    DeepgramTokenManagerTest()
    {
        auth.saveWebSession("session-token", clock.now().addDays(30).toString(Qt::ISODate), "a@b.c", "apple");
        answer(R"({"token": "first", "expires_in": 300})");
    }

    void answer(const QByteArray& body, int status = 200)
    {
        peer.on("GET", "/v1/deepgram/token", Response::json(status, body));
    }
    qsizetype fetches() const { return qsizetype(peer.requestsTo("/v1/deepgram/token").size()); }
    /// Waits for the answer to come back and for what it leads to.
    void settle(const std::function<bool()>& outcome) { ASSERT_TRUE(eventually(outcome)); }
    void settleOnToken(const QString& token)
    {
        settle([&] { return tokens.token() == token; });
    }

    FakeClock clock;
    ScriptedPeer peer;
    ServiceSession network{Endpoints{.apiOrigin = peer.origin()}, clock, {}};
    TestData data;
    AuthManager auth{data.settings, data.keychain, network};
    DeepgramTokenManager tokens{auth, network, clock};
};

TEST(DeepgramTokenRefresh, ComesAMinuteEarlyButNeverSoonerThanHalfAMinute)
{
    EXPECT_EQ(DeepgramTokenManager::refreshDelay(300), 240);
    EXPECT_EQ(DeepgramTokenManager::refreshDelay(3600), 3540);
    EXPECT_EQ(DeepgramTokenManager::refreshDelay(90), 30);
    EXPECT_EQ(DeepgramTokenManager::refreshDelay(60), 30);
    EXPECT_EQ(DeepgramTokenManager::refreshDelay(-5), 30);
}

TEST_F(DeepgramTokenManagerTest, FetchesAtOnceAndRenewsBeforeTheTokenRunsOut)
{
    LogCapture log;
    tokens.start();
    tokens.start();
    settleOnToken("first");
    EXPECT_EQ(peer.requestsTo("/v1/deepgram/token")[0].header("authorization"), "Bearer session-token");
    EXPECT_EQ(log.text().count("Token manager started"), 1);

    answer(R"({"token": "second", "expires_in": 90})");
    clock.advance(239s);
    EXPECT_EQ(fetches(), 1);
    clock.advance(1s);
    settleOnToken("second");
    answer(R"({"token": "third", "expires_in": 90})");
    clock.advance(30s);
    settleOnToken("third");
}

TEST_F(DeepgramTokenManagerTest, AnUnauthorizedAnswerEndsTheLoopAtOnceWithoutAToken)
{
    answer(R"({"error": {"code": "unauthorized"}})", 401);
    tokens.start();
    settle([&] { return !tokens.isRunning(); });
    EXPECT_EQ(tokens.token(), std::nullopt);
    clock.advance(60s);
    EXPECT_EQ(fetches(), 1);
    EXPECT_TRUE(auth.isAuthenticated());
}

TEST_F(DeepgramTokenManagerTest, TriesThreeTimesThenDropsTheTokenAndBeginsAgainLater)
{
    tokens.start();
    settleOnToken("first");
    answer("busy", 500);
    LogCapture log;
    clock.advance(240s);
    settle([&] { return log.text().contains("attempt 1/3"); });
    clock.advance(10s);
    settle([&] { return log.text().contains("attempt 2/3"); });
    clock.advance(10s);
    settle([&] { return log.text().contains("Token refresh failed after retries"); });
    EXPECT_EQ(fetches(), 4);
    EXPECT_EQ(tokens.token(), std::nullopt);
    EXPECT_THAT(log.text(), HasText("attempt 3/3"));
    clock.advance(29s);
    EXPECT_EQ(fetches(), 4);
    answer(R"({"token": "back", "expires_in": 300})");
    clock.advance(1s);
    settleOnToken("back");
}

TEST_F(DeepgramTokenManagerTest, PauseKeepsTheTokenAndALaterStartWaitsForItsRenewal)
{
    tokens.start();
    settleOnToken("first");
    tokens.pause();
    EXPECT_FALSE(tokens.isRunning());
    EXPECT_EQ(tokens.token(), "first");
    clock.advance(300s);
    EXPECT_EQ(fetches(), 1);

    tokens.start();
    answer(R"({"token": "renewed", "expires_in": 300})");
    clock.advance(239s);
    EXPECT_EQ(fetches(), 1);
    clock.advance(1s);
    settleOnToken("renewed");
}

TEST_F(DeepgramTokenManagerTest, StopAndInvalidateDropTheToken)
{
    tokens.start();
    settleOnToken("first");
    tokens.stop();
    EXPECT_EQ(tokens.token(), std::nullopt);
    EXPECT_FALSE(tokens.isRunning());
    await(tokens.fetchTokenNow());
    EXPECT_TRUE(tokens.isRunning());
    tokens.invalidate();
    EXPECT_EQ(tokens.token(), std::nullopt);
    clock.advance(600s);
    EXPECT_EQ(fetches(), 2);
}

TEST_F(DeepgramTokenManagerTest, FetchTokenNowReplacesTheLoopAndAFailureChangesNothing)
{
    tokens.start();
    settleOnToken("first");
    answer(R"({"token": "now", "expires_in": 120})");
    EXPECT_EQ(await(tokens.fetchTokenNow()), "now");
    EXPECT_TRUE(tokens.isRunning());
    answer(R"({"token": "later", "expires_in": 120})");
    clock.advance(59s);
    EXPECT_EQ(fetches(), 2);
    clock.advance(1s);
    settleOnToken("later");
    EXPECT_TRUE(tokens.isRunning());

    auth.clearSession();
    EXPECT_EQ(failureOf([&] { await(tokens.fetchTokenNow()); }), "Not signed in. Please sign in with Apple.");
    EXPECT_EQ(tokens.token(), "later");
    EXPECT_TRUE(tokens.isRunning());
}

} // namespace
} // namespace vocto
