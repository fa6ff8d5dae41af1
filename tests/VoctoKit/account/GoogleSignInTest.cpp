#include "VoctoKit/account/GoogleSignIn.h"
#include "VoctoKit/service/ServiceSession.h"
#include "support/FakeClock.h"
#include "support/LoopbackBrowser.h"
#include "support/ScriptedIdentityProvider.h"
#include "support/Testing.h"

#include <QScopeGuard>
#include <QUrlQuery>

namespace vocto {
namespace {

class GoogleSignInTest : public testing::Test {
protected:
    GoogleClient client(const QString& secret = ScriptedIdentityProvider::clientSecret) const
    {
        return {ScriptedIdentityProvider::clientID, secret, provider.authorizationURL(), provider.tokenURL()};
    }

    /// The browser arriving at the redirect.
    static QByteArray follow(const QUrl& redirect)
    {
        return exchange(redirect.port(),
            "GET " + redirect.path().toUtf8() + '?' + redirect.query(QUrl::FullyEncoded).toUtf8()
                + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    }

    static QString failureText(Task<GoogleUser> task)
    {
        return failureOf([&] { await(std::move(task)); });
    }

    static std::optional<GoogleSignInError::Reason> reasonOf(Task<GoogleUser> task)
    {
        try {
            await(std::move(task));
        } catch (const GoogleSignInError& error) {
            return error.reason();
        }
        return std::nullopt;
    }

    FakeClock clock;
    ScriptedIdentityProvider provider;
    ServiceSession network{Endpoints{.apiOrigin = QUrl("http://127.0.0.1:9")}, clock, {}};
    RecordingBrowser browser;
};

TEST_F(GoogleSignInTest, RunsTheCodeFlowWithProofOfTheVerifier)
{
    GoogleSignIn google(client(), browser, network);
    auto signingIn = google.signIn();
    const auto& page = browser.pages.at(0);
    const QUrlQuery query(page);
    EXPECT_EQ(page.toString(QUrl::RemoveQuery), provider.authorizationURL().toString());
    EXPECT_EQ(query.queryItemValue("response_type"), "code");
    EXPECT_EQ(query.queryItemValue("code_challenge_method"), "S256");
    EXPECT_EQ(query.queryItemValue("scope", QUrl::FullyDecoded), "openid email profile");
    EXPECT_THAT(query.queryItemValue("redirect_uri", QUrl::FullyDecoded).toStdString(),
        testing::MatchesRegex("http://127\\.0\\.0\\.1:[0-9]+/callback"));
    EXPECT_GE(query.queryItemValue("state").size(), 22);

    EXPECT_TRUE(follow(provider.consent(page)).startsWith("HTTP/1.1 200 OK"));
    const auto user = await(std::move(signingIn));
    EXPECT_EQ(user.idToken, provider.lastIdToken);
    EXPECT_EQ(user.email, "ann@example.com");
    EXPECT_EQ(google.currentUser()->email, "ann@example.com");
    google.signOut();
    EXPECT_EQ(google.currentUser().has_value(), false);
}

TEST_F(GoogleSignInTest, WithoutAClientIdentifierItSaysSo)
{
    GoogleSignIn google({}, browser, network);
    EXPECT_FALSE(google.isConfigured());
    EXPECT_THAT(failureOf([&] { await(google.signIn()); }).toStdString(), testing::HasSubstr("client identifier"));
    EXPECT_TRUE(browser.pages.empty());
}

TEST_F(GoogleSignInTest, AnotherStateIsIgnoredAndTheRightOneStillCounts)
{
    GoogleSignIn google(client(), browser, network);
    auto signingIn = google.signIn();
    auto forged = provider.consent(browser.pages.at(0));
    QUrlQuery query(forged);
    query.removeQueryItem("state");
    query.addQueryItem("state", "forged");
    forged.setQuery(query);
    EXPECT_TRUE(follow(forged).startsWith("HTTP/1.1 400"));
    EXPECT_FALSE(signingIn.isReady());
    follow(provider.consent(browser.pages.at(0)));
    EXPECT_EQ(await(std::move(signingIn)).email, "ann@example.com");
}

TEST_F(GoogleSignInTest, TellsADeclineFromAFailure)
{
    GoogleSignIn google(client(), browser, network);
    auto declined = google.signIn();
    follow(provider.decline(browser.pages.at(0)));
    EXPECT_EQ(reasonOf(std::move(declined)), GoogleSignInError::Reason::cancelled);

    GoogleSignIn wrongSecret(client("guessed"), browser, network);
    auto refused = wrongSecret.signIn();
    follow(provider.consent(browser.pages.at(1)));
    EXPECT_EQ(reasonOf(std::move(refused)), GoogleSignInError::Reason::refused);
    EXPECT_EQ(wrongSecret.currentUser().has_value(), false);

    auto abandoned = google.signIn();
    clock.advance(GoogleSignIn::timeLimit);
    EXPECT_EQ(reasonOf(std::move(abandoned)), GoogleSignInError::Reason::timedOut);
}

TEST_F(GoogleSignInTest, FailuresAreToldInTheInterfaceLanguage)
{
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    QLocale::setDefault(QLocale("uk_UA"));
    GoogleSignIn unconfigured({}, browser, network);
    EXPECT_EQ(failureText(unconfigured.signIn()),
        "Вхід через Google недоступний: у цій збірці немає ідентифікатора клієнта Google (VOCTO_GOOGLE_CLIENT_ID).");

    GoogleSignIn google(client(), browser, network);
    auto declined = google.signIn();
    follow(provider.decline(browser.pages.at(0)));
    EXPECT_EQ(failureText(std::move(declined)), "Вхід через Google скасовано.");

    GoogleSignIn wrongSecret(client("guessed"), browser, network);
    auto refused = wrongSecret.signIn();
    follow(provider.consent(browser.pages.at(1)));
    EXPECT_EQ(failureText(std::move(refused)), "Google відмовив у вході (HTTP 400): invalid_grant");

    auto abandoned = google.signIn();
    clock.advance(GoogleSignIn::timeLimit);
    EXPECT_EQ(failureText(std::move(abandoned)), "Час очікування входу через Google минув.");
}

TEST_F(GoogleSignInTest, AnIdentityTokenForAnotherClientOrAttemptIsRefused)
{
    GoogleSignIn google(client(), browser, network);
    auto signingIn = google.signIn();
    const auto page = browser.pages.at(0);
    QUrl replayed = page;
    QUrlQuery query(page);
    query.removeQueryItem("nonce");
    query.addQueryItem("nonce", "another-attempt");
    replayed.setQuery(query);
    follow(provider.consent(replayed));
    EXPECT_EQ(reasonOf(std::move(signingIn)), GoogleSignInError::Reason::invalidCallback);
}

} // namespace
} // namespace vocto
