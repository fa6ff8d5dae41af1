#include "AccountFixture.h"

#include <QScopeGuard>

namespace vocto {
namespace {

class AuthRequestsTest : public AccountFixture {
protected:
    AuthRequestsTest() { auth.clearSession(); }
};

TEST_F(AuthRequestsTest, AGoogleTokenBecomesASessionOfTheService)
{
    peer.on("POST", "/v1/auth/google",
        Response::json(200, R"({"session_token": "s-1", "expires_at": "2026-03-02T09:30:00.250Z", "user": {}})"));
    std::vector<bool> loading;
    QObject::connect(&auth, &AuthManager::isLoadingChanged, [&] { loading.push_back(auth.isLoading()); });
    await(auth.authenticateWithGoogle("google-id-token", "ann@example.com"));

    const auto& sent = peer.requests().at(0);
    EXPECT_EQ(sent.header("authorization"), "");
    EXPECT_EQ(sent.header("content-type"), "application/json");
    EXPECT_EQ(sent.json(),
        (QJsonObject{{"id_token", "google-id-token"}, {"device_id", data.settings.deviceID()}, {"platform", "linux"}}));
    EXPECT_TRUE(auth.isAuthenticated());
    EXPECT_EQ(auth.authProvider(), "google");
    EXPECT_EQ(auth.userEmail(), "ann@example.com");
    EXPECT_EQ(auth.error(), std::nullopt);
    EXPECT_EQ(loading, (std::vector{true, false}));
    EXPECT_EQ(peer.requests().size(), 1U) << "no profile request follows";
}

TEST_F(AuthRequestsTest, AFailedExchangeSaysWhyAndStoresNothing)
{
    struct Case {
        Response answer;
        QString error;
    };
    for (const auto& [answer, error] : {
             Case{Response::json(200, R"({"session_token": "s-1"})"), "Network error: The data couldn't be read"},
             Case{Response::json(201, R"({"session_token": "s", "expires_at": "e"})"),
                 R"(Auth failed (HTTP 201): {"session_token": "s", "expires_at": "e"})"},
             Case{Response::text(500, "\xff\xfe"), "Auth failed (HTTP 500): Unknown error"},
             Case{Response::text(403, ""), "Auth failed (HTTP 403): "},
         }) {
        peer.on("POST", "/v1/auth/apple", answer);
        await(auth.authenticate("apple-token"));
        EXPECT_TRUE(auth.error().value_or("").startsWith(error)) << auth.error().value_or("").toStdString();
        EXPECT_EQ(auth.sessionToken(), std::nullopt);
        EXPECT_FALSE(auth.isLoading());
    }
    EXPECT_EQ(peer.requests().back().json().value("identity_token"), "apple-token");
    EXPECT_EQ(peer.requests().back().json().value("platform"), "linux");

    ServiceSession unreachable{Endpoints{.apiOrigin = QUrl("http://127.0.0.1:9")}, clock, {}};
    AuthManager offline{data.settings, data.keychain, unreachable};
    await(offline.authenticateWithGoogle("t", std::nullopt));
    EXPECT_TRUE(offline.error().value_or("").startsWith("Network error: "));
    offline.clearError();
    EXPECT_EQ(offline.error(), std::nullopt);
}

TEST_F(AuthRequestsTest, TheFailureIsToldInTheInterfaceLanguage)
{
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    QLocale::setDefault(QLocale("uk_UA"));
    peer.on("POST", "/v1/auth/google", Response::text(503, "down %1"));
    await(auth.authenticateWithGoogle("t", std::nullopt));
    EXPECT_EQ(auth.error(), "Не вдалося ввійти (HTTP 503): down %1");

    ServiceSession unreachable{Endpoints{.apiOrigin = QUrl("http://127.0.0.1:9")}, clock, {}};
    AuthManager offline{data.settings, data.keychain, unreachable};
    await(offline.authenticateWithGoogle("t", std::nullopt));
    EXPECT_TRUE(offline.error().value_or("").startsWith("Помилка мережі: "));
}

TEST_F(AuthRequestsTest, TheProfileFillsTheNamesAndKeepsAKnownAddress)
{
    signIn("token-1");
    peer.on("GET", "/v1/me",
        Response::json(200, R"({"email": "", "provider": "apple", "first_name": "", "last_name": "Lee"})"));
    auth.updateName("Ann", std::nullopt);
    await(auth.fetchUserInfo());
    EXPECT_EQ(peer.requests().at(0).header("authorization"), "Bearer token-1");
    EXPECT_EQ(auth.userEmail(), "ann@example.com");
    EXPECT_EQ(auth.firstName(), std::nullopt);
    EXPECT_EQ(auth.displayName(), "Lee");

    for (const auto& answer : {Response::json(200, R"({"email": "x", "provider": "p", "first_name": "A",
                                                       "last_name": null})"),
             Response::json(401, "{}")}) {
        peer.on("GET", "/v1/me", answer);
        await(auth.fetchUserInfo());
        EXPECT_EQ(auth.displayName(), "Lee");
        EXPECT_TRUE(auth.isAuthenticated()) << "a refused profile does not end the session";
    }
}

TEST_F(AuthRequestsTest, AProfileForASessionThatEndedIsDropped)
{
    signIn("token-1");
    peer.on("GET", "/v1/me", [&](const ScriptedPeer::Request&) {
        auth.clearSession();
        signIn("token-2");
        return Response::json(200, R"({"email": "old@example.com", "provider": "google", "first_name": "Old",
            "last_name": "User"})");
    });
    await(auth.fetchUserInfo());
    EXPECT_EQ(auth.userEmail(), "ann@example.com");
    EXPECT_EQ(auth.displayName(), std::nullopt);
}

TEST_F(AuthRequestsTest, SigningOutEndsTheSessionEvenWhenTheServiceIsGone)
{
    int lost = 0;
    auth.onAuthLost([&] { ++lost; });
    await(auth.signOut());
    EXPECT_EQ(lost, 0) << "nothing to sign out of";
    EXPECT_TRUE(peer.requests().empty());

    signIn("token-1");
    peer.on("DELETE", "/v1/auth/session", [](const ScriptedPeer::Request&) { return std::nullopt; });
    auto signingOut = auth.signOut();
    ASSERT_TRUE(eventually([&] { return !peer.requests().empty(); }));
    EXPECT_EQ(peer.requests().at(0).header("authorization"), "Bearer token-1");
    clock.advance(ServiceSession::idleLimit);
    await(std::move(signingOut));
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(auth.sessionToken(), std::nullopt);
}

} // namespace
} // namespace vocto
