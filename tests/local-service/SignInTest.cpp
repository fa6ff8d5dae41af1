#include "ServiceFixture.h"

#include "auth/BrowserSignIn.h"
#include "auth/SignInPages.h"
#include "support/AnotherUser.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrlQuery>

namespace vocto::local {

namespace {

using SignInTest = ServiceTest;

TEST_F(SignInTest, SendsTheBrowserBackToTheLoopbackListenerWithATokenThatWorks)
{
    const auto state = waitingState("6F9619FF-8B86-D011-B42D-00C04FC964FF");
    const auto page = send("GET", "/v1/auth/desktop/start?provider=apple&state=" + QUrl::toPercentEncoding(state));
    EXPECT_THAT(QString::fromUtf8(page.body), HasText("This is a local account on this computer"));

    const auto callback = confirmSignIn(state);
    EXPECT_EQ(callback.scheme(), "http");
    EXPECT_EQ(callback.host(), "127.0.0.1");
    EXPECT_EQ(callback.port(), waitingPort());
    EXPECT_EQ(callback.path(), "/callback");
    const QUrlQuery query(callback);
    EXPECT_EQ(query.queryItemValue("state", QUrl::FullyDecoded), state);
    // Whole seconds: clients parse the expiry without fractions.
    EXPECT_EQ(query.queryItemValue("expires_at", QUrl::FullyDecoded), "2026-04-09T09:30:00Z");

    const auto token = query.queryItemValue("session_token", QUrl::FullyDecoded);
    EXPECT_GE(token.size(), 40);
    EXPECT_EQ(send("GET", "/v1/me", {}, token).json().value("provider"), "local");
    EXPECT_NE(signIn(), token);
}

TEST_F(SignInTest, KeepsTokensOnlyAsDigests)
{
    const auto token = signIn();
    QFile database(folder.filePath("state/local-service.sqlite"));
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    QByteArray contents = database.readAll();
    if (QFile wal(database.fileName() + "-wal"); wal.open(QIODevice::ReadOnly))
        contents += wal.readAll();
    EXPECT_FALSE(contents.contains(token.toUtf8()));
}

TEST_F(SignInTest, TokensExpireAndCanBeRevoked)
{
    const auto token = signIn();
    const auto other = signIn("DEVICE-2");
    EXPECT_EQ(send("DELETE", "/v1/auth/session", {}, token).status, 204);
    EXPECT_EQ(send("GET", "/v1/me", {}, token).status, 401);
    EXPECT_EQ(send("GET", "/v1/me", {}, other).status, 200);

    clock.advance(Sessions::lifetime - 1s);
    EXPECT_EQ(send("GET", "/v1/me", {}, other).status, 200);
    clock.advance(1s);
    EXPECT_EQ(send("GET", "/v1/me", {}, other).status, 401);
}

TEST_F(SignInTest, RefusesStatesThatNameNoListener)
{
    for (const QString state : {"", "NONCE", "NONCE:49152", ":49152:DEVICE", "NONCE:0:DEVICE", "NONCE:65536:DEVICE",
             "NONCE:-1:DEVICE", "NONCE:port:DEVICE", "NONCE:49152:DEV\nICE"}) {
        SCOPED_TRACE(state.toStdString());
        const auto page = send("GET", "/v1/auth/desktop/start?state=" + QUrl::toPercentEncoding(state));
        EXPECT_EQ(page.status, 400);
        EXPECT_THAT(QString::fromUtf8(page.body), HasText("not valid"));
    }
}

TEST_F(SignInTest, EscapesTheStateInThePage)
{
    const auto page =
        send("GET", "/v1/auth/desktop/start?state=" + QUrl::toPercentEncoding(waitingState("N", "\"><script>x")));
    EXPECT_THAT(QString::fromUtf8(page.body), HasText("&quot;&gt;&lt;script&gt;x"));
    EXPECT_FALSE(page.body.contains("<script>"));
}

// The pages speak the browser's language, by the weights that it gives: Ukrainian or else English.
TEST_F(SignInTest, SpeaksTheBrowsersLanguage)
{
    for (const auto& [accepted, language] : std::vector<std::pair<QByteArray, PageLanguage>>{
             {"", PageLanguage::english}, {"uk-UA,uk;q=0.9,en;q=0.8", PageLanguage::ukrainian},
             {"de-DE,en;q=0.7,uk;q=0.5", PageLanguage::english}, {"en;q=0.3,uk", PageLanguage::ukrainian},
             {"fr, uk;q=0", PageLanguage::english}, {"UK ; q=0.5", PageLanguage::ukrainian}})
        EXPECT_EQ(pageLanguage(accepted), language) << accepted.constData();
    const auto page = send("GET", "/v1/auth/desktop/start?state=" + QUrl::toPercentEncoding(waitingState()), {}, {},
        "Accept-Language: uk-UA,uk;q=0.9\r\n");
    EXPECT_THAT(QString::fromUtf8(page.body), HasText("<html lang=\"uk\">"));
    EXPECT_THAT(QString::fromUtf8(page.body), HasText("Це локальний обліковий запис"));
    const auto refused = send("GET", "/v1/auth/desktop/start?state=NONCE", {}, {}, "Accept-Language: uk\r\n");
    EXPECT_EQ(refused.status, 400);
    EXPECT_THAT(QString::fromUtf8(refused.body), HasText("<h1>Не вдалося увійти</h1>"));
    EXPECT_THAT(QString::fromUtf8(refused.body), HasText("Це посилання для входу недійсне"));
}

class ConfirmationTest : public ServiceTest {
protected:
    QString openPage()
    {
        const auto page = send("GET", "/v1/auth/desktop/start?state=" + QUrl::toPercentEncoding(waitingState()));
        static const QRegularExpression formKey(R"re(name="form" value="([0-9a-f]+)")re");
        return formKey.match(QString::fromUtf8(page.body)).captured(1);
    }
    Answer confirm(const QString& key, const QByteArray& extraHeaders = {})
    {
        return send("POST", "/v1/auth/desktop/confirm",
            "state=" + QUrl::toPercentEncoding(waitingState()) + "&form=" + key.toUtf8(), {},
            "Content-Type: application/x-www-form-urlencoded\r\n" + extraHeaders);
    }
};

TEST_F(ConfirmationTest, TakesEachPageOnceAndOnlyFromItself)
{
    const auto key = openPage();
    EXPECT_EQ(confirm(key, "Origin: https://attacker.example\r\n").status, 403);
    EXPECT_EQ(confirm(key, "Origin: http://127.0.0.1:" + QByteArray::number(port()) + "\r\n").status, 303);
    EXPECT_EQ(confirm(key).status, 400);
    EXPECT_EQ(confirm("0123456789abcdef").status, 400);
}

TEST_F(ConfirmationTest, RefusesAPageLeftOpenTooLong)
{
    const auto key = openPage();
    clock.advance(BrowserSignIn::pageLifetime);
    const auto answer = confirm(key);
    EXPECT_EQ(answer.status, 400);
    EXPECT_THAT(QString::fromUtf8(answer.body), HasText("expired"));
}

TEST_F(SignInTest, SendsTheTokenOnlyToAListenerOfThisUserThatWaits)
{
    // A sign-in link can name any port; the token once went to whatever listened there.
    QTcpServer gone;
    ASSERT_TRUE(gone.listen(QHostAddress::LocalHost));
    const auto gonePort = gone.serverPort();
    gone.close();
    const auto nothingThere =
        send("GET", "/v1/auth/desktop/start?state=" + QUrl::toPercentEncoding(QString("N:%1:D").arg(gonePort)));
    EXPECT_EQ(nothingThere.status, 409);
    EXPECT_THAT(QString::fromUtf8(nothingThere.body), HasText("Vocto is not waiting for this sign-in"));

    if (getuid() == 0) {
        const ListenerOfAnotherUser theirs(nobody);
        ASSERT_NE(theirs.port, 0);
        EXPECT_EQ(
            send("GET", "/v1/auth/desktop/start?state=" + QUrl::toPercentEncoding(QString("N:%1:D").arg(theirs.port)))
                .status,
            409);
    }

    // The application stopped waiting between the page and the confirmation: no session is made.
    const auto page = send("GET", "/v1/auth/desktop/start?state=" + QUrl::toPercentEncoding(waitingState()));
    static const QRegularExpression formKey(R"re(name="form" value="([0-9a-f]+)")re");
    const auto key = formKey.match(QString::fromUtf8(page.body)).captured(1);
    waiting.close();
    const auto confirmation = send("POST", "/v1/auth/desktop/confirm", "form=" + key.toUtf8(), {},
        "Content-Type: application/x-www-form-urlencoded\r\n");
    EXPECT_EQ(confirmation.status, 409);
    EXPECT_FALSE(confirmation.header("Location"));
}

TEST_F(SignInTest, PagesOpenedByTheDozenCannotBlockTheUsersOwn)
{
    // 64 start pages, which need no token, once blocked every sign-in for ten minutes.
    for (int index = 0; index < BrowserSignIn::mostOpenPages + 10; ++index)
        EXPECT_EQ(
            send("GET",
                "/v1/auth/desktop/start?state=" + QUrl::toPercentEncoding(waitingState(QString("FLOOD-%1").arg(index))))
                .status,
            200);
    EXPECT_FALSE(signIn().isEmpty());
}

TEST_F(SignInTest, RefusesIdentityTokensItCannotCheck)
{
    for (const QString path : {"/v1/auth/google", "/v1/auth/apple"}) {
        const auto answer = sendJson("POST", path,
            QJsonObject{
                {"id_token", "anything"}, {"identity_token", "anything"}, {"device_id", "D"}, {"platform", "linux"}},
            {});
        EXPECT_EQ(answer.status, 501);
        EXPECT_FALSE(answer.body.contains("session_token"));
    }
}

} // namespace

} // namespace vocto::local
