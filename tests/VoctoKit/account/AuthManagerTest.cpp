#include "VoctoKit/account/AuthManager.h"
#include "VoctoKit/service/ServiceSession.h"
#include "support/FakeClock.h"
#include "support/TestData.h"
#include "support/Testing.h"

#include <QTimeZone>

namespace vocto {
namespace {

class AuthManagerTest : public testing::Test {
protected:
    /// A holder made at start-up over what the keyring holds now.
    std::unique_ptr<AuthManager> restart()
    {
        keychain = std::make_unique<KeychainHelper>(data.secrets);
        await(keychain->load({AuthManager::keychainAccounts.begin(), AuthManager::keychainAccounts.end()}));
        return std::make_unique<AuthManager>(data.settings, *keychain, network);
    }

    QString inAnHour() const { return clock.now().addSecs(3600).toString(Qt::ISODate); }

    TestData data;
    FakeClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 30), QTimeZone::utc())};
    ServiceSession network{Endpoints{.apiOrigin = QUrl("http://127.0.0.1:9")}, clock, {}};
    std::unique_ptr<KeychainHelper> keychain;
};

TEST_F(AuthManagerTest, StartsSignedOutWithAnEmptyKeyring)
{
    const auto auth = restart();
    EXPECT_EQ(auth->sessionToken(), std::nullopt);
    EXPECT_EQ(auth->userEmail(), std::nullopt);
    EXPECT_FALSE(auth->isAuthenticated());
    EXPECT_EQ(auth->displayName(), std::nullopt);
}

TEST_F(AuthManagerTest, ASavedSessionSurvivesARestartUntilItsExpiry)
{
    restart()->saveWebSession("token-1", "2026-03-01T10:30:00Z", "ann@example.com", "google");
    drainEvents();
    EXPECT_EQ(data.secrets.dict.value("vocto_session_expires"), "2026-03-01T10:30:00Z");

    const auto auth = restart();
    EXPECT_TRUE(auth->isAuthenticated());
    EXPECT_EQ(auth->sessionToken(), "token-1");
    EXPECT_EQ(auth->userEmail(), "ann@example.com");
    EXPECT_EQ(auth->authProvider(), "google");

    clock.advance(1h);
    EXPECT_FALSE(auth->isAuthenticated()) << "an expiry equal to now is past";
    EXPECT_EQ(auth->sessionToken(), "token-1") << "a lapsed session is not cleared";
}

TEST_F(AuthManagerTest, TellsAnExpiryThatCountsFromOneThatDoesNot)
{
    struct Case {
        QString expiry;
        bool signedIn;
    };
    for (const auto& [expiry, signedIn] : {
             Case{"2026-03-01T10:30:00Z", true},
             Case{"2026-03-01T10:30:00.123456Z", true},
             Case{"2026-03-01T12:30:00.5+02:00", true},
             Case{"2026-03-01T08:30:00-02:00", true},
             Case{"2026-03-01T09:29:59Z", false},
             Case{"2026-03-01T10:30:00", false},
             Case{"2026-03-01 10:30:00Z", false},
             Case{"tomorrow", false},
             Case{"", false},
         }) {
        const auto auth = restart();
        auth->saveWebSession("token", expiry, std::nullopt, "apple");
        EXPECT_EQ(auth->isAuthenticated(), signedIn) << expiry.toStdString();
        drainEvents();
        EXPECT_EQ(data.secrets.dict.value("vocto_session_expires"), expiry) << "stored as issued";
        EXPECT_EQ(restart()->isAuthenticated(), signedIn) << expiry.toStdString() << " after a restart";
    }
}

TEST_F(AuthManagerTest, AnEmptyTokenOrAMissingExpiryIsNotASession)
{
    auto auth = restart();
    auth->saveWebSession("", inAnHour(), std::nullopt, "apple");
    EXPECT_FALSE(auth->isAuthenticated());

    auth->saveWebSession("token", inAnHour(), std::nullopt, "apple");
    drainEvents();
    data.secrets.dict.remove("vocto_session_expires");
    auth = restart();
    EXPECT_FALSE(auth->isAuthenticated());
    EXPECT_EQ(auth->sessionToken(), "token");
}

TEST_F(AuthManagerTest, SavingWithoutAnEmailKeepsTheKnownOneAndAnEmptyOneIsStored)
{
    const auto auth = restart();
    auth->saveWebSession("t1", inAnHour(), "ann@example.com", "google");
    auth->saveWebSession("t2", inAnHour(), std::nullopt, "apple");
    EXPECT_EQ(auth->userEmail(), "ann@example.com");
    EXPECT_EQ(auth->authProvider(), "apple");
    auth->saveWebSession("t3", inAnHour(), "", "apple");
    drainEvents();
    EXPECT_EQ(auth->userEmail(), "");
    EXPECT_TRUE(data.secrets.dict.contains("vocto_user_email"));
    EXPECT_EQ(data.secrets.dict.value("vocto_user_email"), "");
}

TEST_F(AuthManagerTest, BuildsTheShownNameFromTheNamesThatAreThere)
{
    struct Case {
        std::optional<QString> first, last, shown;
    };
    const auto auth = restart();
    for (const auto& [first, last, shown] : {
             Case{"Ann", std::nullopt, "Ann"},
             Case{"", "Lee", "Lee"},
             Case{"Ann", "Lee", "Ann Lee"},
             Case{" ", "Lee", "  Lee"},
             Case{"", std::nullopt, std::nullopt},
         }) {
        auth->updateName(first, last);
        EXPECT_EQ(auth->displayName(), shown);
    }
}

TEST_F(AuthManagerTest, AnEmptyNameRemovesItsItem)
{
    const auto auth = restart();
    auth->updateName("Ann", "Lee");
    drainEvents();
    EXPECT_EQ(data.secrets.dict.value("vocto_first_name"), "Ann");
    auth->updateName("", "Lee");
    drainEvents();
    EXPECT_FALSE(data.secrets.dict.contains("vocto_first_name"));
    EXPECT_EQ(auth->firstName(), std::nullopt);
    EXPECT_EQ(restart()->lastName(), "Lee");
}

TEST_F(AuthManagerTest, ClearingForgetsEverythingAndRunsTheHandlersInOrderEachTime)
{
    const auto auth = restart();
    auth->saveWebSession("token", inAnHour(), "ann@example.com", "google");
    auth->updateName("Ann", "Lee");
    std::vector<int> order;
    for (int handler = 1; handler <= 3; ++handler)
        auth->onAuthLost([&order, handler] { order.push_back(handler); });

    auth->clearSession();
    drainEvents();
    EXPECT_EQ(order, (std::vector{1, 2, 3}));
    EXPECT_TRUE(data.secrets.dict.isEmpty());
    EXPECT_EQ(auth->sessionToken(), std::nullopt);
    EXPECT_EQ(auth->expiresAt(), std::nullopt);
    EXPECT_EQ(auth->displayName(), std::nullopt);
    EXPECT_EQ(auth->authProvider(), std::nullopt);

    auth->handleUnauthorized();
    EXPECT_EQ(order.size(), 6U);
}

TEST_F(AuthManagerTest, AHandlerWhoseContextIsGoneIsSkipped)
{
    const auto auth = restart();
    int calls = 0;
    auto context = std::make_unique<QObject>();
    auth->onAuthLost([&] { ++calls; }, context.get());
    context.reset();
    auth->clearSession();
    EXPECT_EQ(calls, 0);
}

TEST_F(AuthManagerTest, ObserversHearOfChangesOnly)
{
    const auto auth = restart();
    int tokenChanges = 0, emailChanges = 0;
    QObject::connect(auth.get(), &AuthManager::sessionTokenChanged, [&] { ++tokenChanges; });
    QObject::connect(auth.get(), &AuthManager::userEmailChanged, [&] { ++emailChanges; });
    auth->saveWebSession("token", inAnHour(), "ann@example.com", "google");
    auth->saveWebSession("token", inAnHour(), "ann@example.com", "google");
    auth->clearSession();
    auth->clearSession();
    EXPECT_EQ(tokenChanges, 2);
    EXPECT_EQ(emailChanges, 2);
}

TEST_F(AuthManagerTest, DropsWhatWasAskedForASessionThatEnded)
{
    const auto auth = restart();
    auth->saveWebSession("old", inAnHour(), std::nullopt, "apple");
    const Promise<int> oldAnswer, oldRefusal, newAnswer;
    auto answer = auth->forCurrentSession(oldAnswer.task());
    auto refusal = auth->forCurrentSession(oldRefusal.task());
    auth->clearSession();
    auth->saveWebSession("new", inAnHour(), std::nullopt, "apple");
    auto current = auth->forCurrentSession(newAnswer.task());
    oldAnswer.resolve(1);
    oldRefusal.reject(Error("unauthorized"));
    newAnswer.resolve(2);

    EXPECT_THROW(await(std::move(answer)), Cancelled);
    EXPECT_THROW(await(std::move(refusal)), Cancelled);
    EXPECT_EQ(await(std::move(current)), 2);
}

} // namespace
} // namespace vocto
