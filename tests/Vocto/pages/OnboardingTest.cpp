#include "PagesRig.h"
#include "Vocto/pages/onboarding/OnboardingModel.h"
#include "support/LoopbackBrowser.h"
#include "support/ScriptedIdentityProvider.h"

#include <QUrlQuery>

namespace vocto {
namespace {

class OnboardingTest : public testing::Test {
protected:
    /// Reads the nonce and the port of the Apple sign-in that the last press opened in the browser.
    void appleOpened()
    {
        ASSERT_TRUE(eventually([&] { return !browser.pages.empty(); }));
        const auto state = QUrlQuery(browser.pages.back()).queryItemValue("state", QUrl::FullyDecoded).split(':');
        nonce = state.value(0);
        port = state.value(1).toUShort();
    }
    void answerApple(const QString& query)
    {
        exchange(port, "GET /callback?" + query.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    }
    /// The user at Google's page that the last press opened, agreeing or declining.
    void answerGoogle(bool consent)
    {
        EXPECT_TRUE(eventually([&] { return !browser.pages.empty(); }));
        const auto page = browser.pages.back();
        const auto redirect = consent ? provider.consent(page) : provider.decline(page);
        exchange(redirect.port(),
            "GET " + redirect.path().toUtf8() + '?' + redirect.query(QUrl::FullyEncoded).toUtf8()
                + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    }
    void press(void (OnboardingModel::*button)())
    {
        browser.pages.clear();
        (model.*button)();
    }
    bool shows(const QString& error)
    {
        return eventually([&] { return model.shownError() == error; });
    }

    PagesRig rig;
    RecordingBrowser browser;
    ScriptedIdentityProvider provider;
    WebSignIn web{rig.peer.origin(), browser, rig.clock};
    GoogleSignIn google{{ScriptedIdentityProvider::clientID, ScriptedIdentityProvider::clientSecret,
                            provider.authorizationURL(), provider.tokenURL()},
        browser, rig.network};
    OnboardingModel model{rig.auth, web, google};
    QString nonce;
    quint16 port = 0;
};

TEST_F(OnboardingTest, AnAppleSignInStoresTheSessionWithoutAnAddressAndThenLoadsTheProfile)
{
    rig.peer.on("GET", "/v1/me",
        ScriptedPeer::Response::json(
            200, R"({"email": "ann@example.com", "provider": "apple", "first_name": "Ann", "last_name": "Lee"})"));
    press(&OnboardingModel::appleButtonTapped);
    appleOpened();
    const auto expiry = QDateTime::currentDateTimeUtc().addDays(30).toString(Qt::ISODate);
    answerApple(QString("state=%1&session_token=tok&expires_at=%2").arg(nonce, expiry));

    ASSERT_TRUE(eventually([&] { return rig.auth.isAuthenticated(); }));
    EXPECT_EQ(rig.auth.sessionToken(), "tok");
    EXPECT_EQ(rig.auth.authProvider(), "apple");
    EXPECT_TRUE(eventually([&] { return rig.auth.userEmail() == "ann@example.com"; }));
    EXPECT_EQ(rig.auth.displayName(), "Ann Lee");
    EXPECT_FALSE(model.isLoading()) << "the browser flow shows no progress";
    EXPECT_EQ(model.shownError(), "");
}

TEST_F(OnboardingTest, TheScreensOwnFailuresAreShownAndTheServicesRefusalComesFirst)
{
    press(&OnboardingModel::appleButtonTapped);
    appleOpened();
    rig.clock.advance(WebSignIn::timeLimit);
    EXPECT_TRUE(shows("Sign-in timed out"));

    press(&OnboardingModel::googleButtonTapped);
    answerGoogle(false);
    drainEvents();
    EXPECT_EQ(model.shownError(), "Sign-in timed out") << "a declined Google sign-in says nothing, and clears nothing";

    press(&OnboardingModel::appleButtonTapped);
    EXPECT_EQ(model.shownError(), "") << "a new Apple attempt clears the line at once";
    appleOpened();
    answerApple("state=forged&session_token=tok&expires_at=2030-01-01T00:00:00Z");
    EXPECT_TRUE(shows("Invalid callback from server"));
    EXPECT_FALSE(rig.auth.isAuthenticated());

    rig.peer.on("POST", "/v1/auth/google", ScriptedPeer::Response::text(401, "unknown audience"));
    press(&OnboardingModel::googleButtonTapped);
    answerGoogle(true);
    EXPECT_TRUE(shows("Auth failed (HTTP 401): unknown audience"));
    EXPECT_EQ(rig.peer.requestsTo("/v1/auth/google").at(0).json()["id_token"].toString(), provider.lastIdToken);
    EXPECT_FALSE(model.isLoading());

    press(&OnboardingModel::appleButtonTapped);
    appleOpened();
    rig.clock.advance(WebSignIn::timeLimit);
    drainEvents();
    EXPECT_EQ(model.shownError(), "Auth failed (HTTP 401): unknown audience");
}

TEST_F(OnboardingTest, AGoogleSignInThatCannotReachGoogleSaysSo)
{
    GoogleSignIn unreachable{{ScriptedIdentityProvider::clientID, ScriptedIdentityProvider::clientSecret,
                                 provider.authorizationURL(), QUrl("http://127.0.0.1:9/token")},
        browser, rig.network};
    OnboardingModel screen{rig.auth, web, unreachable};
    screen.googleButtonTapped();
    answerGoogle(true);
    EXPECT_TRUE(eventually([&] { return screen.shownError() != ""; }));
    EXPECT_FALSE(rig.auth.isAuthenticated());
    EXPECT_TRUE(rig.peer.requestsTo("/v1/auth/google").empty());
}

} // namespace
} // namespace vocto
