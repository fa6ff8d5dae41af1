#include "VoctoKit/account/WebSignIn.h"
#include "VoctoKit/account/LoopbackListener.h"
#include "VoctoKit/base/Identifiers.h"
#include "support/AnotherUser.h"
#include "support/FakeClock.h"
#include "support/LoopbackBrowser.h"
#include "support/Testing.h"

#include <QNetworkInterface>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QUrlQuery>

namespace vocto {
namespace {

const auto successPage =
    testing::AllOf(testing::StartsWith("HTTP/1.1 200 OK\r\n"), testing::HasSubstr("<h1>Sign-in successful!</h1>"));
const auto failurePage =
    testing::AllOf(testing::StartsWith("HTTP/1.1 400 Bad Request\r\n"), testing::HasSubstr("<h1>Sign-in failed</h1>"));
const QByteArray notFound = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

class WebSignInTest : public testing::Test {
protected:
    /// Starts a sign-in and reads the nonce and port from the page it opened.
    Task<WebSession> start()
    {
        auto task = signIn.signInWithApple("DEVICE-1");
        const auto state = QUrlQuery(browser.pages.at(0)).queryItemValue("state", QUrl::FullyDecoded).split(':');
        nonce = state.value(0);
        port = state.value(1).toUShort();
        return task;
    }

    QByteArray callback(const QString& query)
    {
        return exchange(port, "GET /callback?" + query.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    }

    FakeClock clock;
    RecordingBrowser browser;
    WebSignIn signIn{QUrl("https://api.example.com"), browser, clock};
    QString nonce;
    quint16 port = 0;
};

TEST_F(WebSignInTest, WithoutABrowserItSaysSoAtOnce)
{
    browser.fails = true;
    auto task = signIn.signInWithApple("DEVICE-1");
    ASSERT_TRUE(task.isReady()) << "not at the time limit";
    EXPECT_EQ(failureOf([&] { await(std::move(task)); }),
        "No web browser could be opened for the sign-in. Set up a default browser and try again.");
    const auto state = QUrlQuery(browser.pages.at(0)).queryItemValue("state").split(':');
    QTcpSocket late;
    late.connectToHost(QHostAddress::LocalHost, state.value(1).toUShort());
    EXPECT_FALSE(late.waitForConnected(1000)) << "the listener is gone";
}

TEST_F(WebSignInTest, OpensTheServicesPageWithTheStateAndHandsBackTheSession)
{
    auto task = start();
    const auto& page = browser.pages.at(0);
    EXPECT_EQ(page.toString(QUrl::RemoveQuery), "https://api.example.com/v1/auth/desktop/start");
    EXPECT_EQ(QUrlQuery(page).queryItems().at(0), (std::pair<QString, QString>("provider", "apple")));
    EXPECT_EQ(QUrlQuery(page).queryItemValue("state"), QString("%1:%2:DEVICE-1").arg(nonce).arg(port));
    EXPECT_EQ(parseUuid(nonce).has_value(), true);

    EXPECT_EQ(exchange(port, "GET /favicon.ico HTTP/1.1\r\n\r\n"), notFound);
    EXPECT_FALSE(task.isReady());
    EXPECT_THAT(callback("state=x" + nonce + "y&session_token=a%2Bb+c&expires_at=2026-03-01T10:00:00Z").toStdString(),
        successPage);
    const auto session = await(std::move(task));
    EXPECT_EQ(session.sessionToken, "a+b+c");
    EXPECT_EQ(session.expiresAt, "2026-03-01T10:00:00Z");
}

TEST_F(WebSignInTest, AnotherUserWhoReadsTheStateCannotAnswerFirst)
{
    // The state and port are on the browser's command line, which every user of the machine can read.
    if (getuid() != 0)
        GTEST_SKIP() << "Only root can connect as another user.";
    auto task = start();
    const auto forged = "GET /callback?state=" + nonce.toUtf8()
        + "&session_token=theirs&expires_at=2099-01-01T00:00:00Z HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    EXPECT_FALSE(answersAnotherUser(port, nobody, forged));
    drainEvents();
    EXPECT_FALSE(task.isReady());
    EXPECT_THAT(callback("state=" + nonce + "&session_token=ours&expires_at=soon").toStdString(), successPage);
    EXPECT_EQ(await(std::move(task)).sessionToken, "ours");
}

TEST_F(WebSignInTest, AConnectionAcceptedBeforeTheEndStillGetsItsAnswerAndChangesNothing)
{
    auto task = start();
    QTcpSocket early;
    early.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(eventually([&] { return early.state() == QAbstractSocket::ConnectedState; }));
    drainEvents();
    EXPECT_THAT(callback("state=" + nonce + "&session_token=first&expires_at=soon").toStdString(), successPage);
    EXPECT_EQ(await(std::move(task)).sessionToken, "first");

    early.write("GET /callback?state=" + nonce.toUtf8() + "&session_token=second&expires_at=later HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(eventually([&] { return early.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_THAT(early.readAll().toStdString(), successPage);
    EXPECT_EQ(callback("state=" + nonce + "&session_token=third&expires_at=later"), "") << "no longer listening";
}

TEST_F(WebSignInTest, AStrangeStateFailsTheSignInForGood)
{
    auto task = start();
    EXPECT_THAT(callback("state=" + QUuid::createUuid().toString() + "&session_token=t&expires_at=e").toStdString(),
        failurePage);
    EXPECT_EQ(failureOf([&] { await(std::move(task)); }), "Invalid callback from server");
}

TEST_F(WebSignInTest, ACallbackWithoutTheSessionShowsTheFailurePage)
{
    for (const QString missing : {"session_token=t", "expires_at=e", "session_token=&expires_at=e"}) {
        browser.pages.clear();
        auto task = start();
        EXPECT_THAT(callback("state=" + nonce + "&" + missing).toStdString(), failurePage) << missing.toStdString();
        EXPECT_EQ(failureOf([&] { await(std::move(task)); }), "Invalid callback from server");
    }
}

TEST_F(WebSignInTest, GivesUpAfterTwoMinutes)
{
    auto task = start();
    clock.advance(119s);
    EXPECT_FALSE(task.isReady());
    clock.advance(1s);
    EXPECT_EQ(failureOf([&] { await(std::move(task)); }), "Sign-in timed out");
}

TEST_F(WebSignInTest, ListensOnTheLoopbackInterfaceOnly)
{
    auto task = start();
    for (const auto& address : QNetworkInterface::allAddresses()) {
        if (address.isLoopback() || address.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        QTcpSocket outside;
        outside.connectToHost(address, port);
        ASSERT_TRUE(eventually([&] { return outside.state() == QAbstractSocket::UnconnectedState; }));
        EXPECT_EQ(outside.error(), QAbstractSocket::ConnectionRefusedError) << address.toString().toStdString();
    }
    clock.advance(WebSignIn::timeLimit);
}

TEST_F(WebSignInTest, RequestsThatAreNoCallbackGetNoSessionOut)
{
    auto task = start();
    EXPECT_EQ(exchange(port, "GET /callback?state=" + nonce.toUtf8() + "\xff HTTP/1.1\r\n\r\n"), "") << "not UTF-8";
    EXPECT_EQ(exchange(port, "GET /callback?state=" + nonce.toUtf8() + "\r\n"), "") << "no end to the query";
    EXPECT_EQ(exchange(port, "POST /login HTTP/1.1\r\n\r\n"), notFound);
    EXPECT_FALSE(task.isReady());
    clock.advance(WebSignIn::timeLimit);
}

TEST(WebSignInErrors, SpeakTheInterfaceLanguage)
{
    struct Case {
        WebSignInError::Reason reason;
        QString english, ukrainian;
    };
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    for (const auto& [reason, english, ukrainian] : {
             Case{WebSignInError::Reason::cancelled, "Sign-in was cancelled", "Вхід скасовано"},
             Case{WebSignInError::Reason::noPort, "Failed to start local server",
                 "Не вдалося запустити локальний сервер"},
             Case{WebSignInError::Reason::timeout, "Sign-in timed out", "Час очікування входу минув"},
             Case{WebSignInError::Reason::invalidCallback, "Invalid callback from server",
                 "Сервер повернув недійсну відповідь входу"},
         }) {
        QLocale::setDefault(QLocale::c());
        EXPECT_EQ(messageOf(WebSignInError(reason)), english);
        QLocale::setDefault(QLocale("uk_UA"));
        EXPECT_EQ(messageOf(WebSignInError(reason)), ukrainian);
    }
}

TEST_F(WebSignInTest, TheBrowsersPageSpeaksTheInterfaceLanguage)
{
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    QLocale::setDefault(QLocale("uk_UA"));
    auto task = start();
    const auto reply = callback("state=" + nonce + "&session_token=t&expires_at=e");
    const auto head = reply.left(reply.indexOf("\r\n\r\n"));
    const auto body = reply.mid(head.size() + 4);
    EXPECT_THAT(body.toStdString(), testing::HasSubstr("<html lang=\"uk\">"));
    EXPECT_THAT(body.toStdString(), testing::HasSubstr("<h1>Вхід виконано!</h1>"));
    // Counted in bytes, which Cyrillic letters take two of: a count of characters would cut the page short.
    EXPECT_THAT(head.toStdString(), testing::HasSubstr("Content-Length: " + std::to_string(body.size())));
    await(std::move(task));
}

TEST(WebSignInQuery, ReadsPairsTheWayTheCallbackWritesThem)
{
    using Pairs = QMap<QString, QString>;
    struct Case {
        QString query;
        Pairs pairs;
    };
    for (const auto& [query, pairs] : {
             Case{"a=1&&b=2", Pairs{{"a", "1"}, {"b", "2"}}},
             Case{"a=1&a=2", Pairs{{"a", "2"}}},
             Case{"a=&=b&c", Pairs{}},
             Case{"a==b", Pairs{{"a", "=b"}}},
             Case{"t=%2B+%20", Pairs{{"t", "++ "}}},
             Case{"t=%zz%41", Pairs{{"t", "%zz%41"}}},
             Case{"t=%FF", Pairs{{"t", "%FF"}}},
             Case{"%73tate=%D1%97", Pairs{{"state", "ї"}}},
         })
        EXPECT_EQ(parseQueryString(query), pairs) << query.toStdString();
}

} // namespace
} // namespace vocto
