#include "ServiceFixture.h"

#include "VoctoKit/account/StatsSyncManager.h"
#include "VoctoKit/account/SyncDevices.h"
#include "VoctoKit/account/WebSignIn.h"
#include "VoctoLocal/config/LocalConfigService.h"
#include "support/LoopbackBrowser.h"

#include <QUrlQuery>

namespace vocto::local {

namespace {

/// The application's own sync against this service: what it pushes must come back to the other device whole.
class ClientInteropTest : public ServiceTest {
protected:
    QUrl origin() const { return QUrl(QString("http://127.0.0.1:%1").arg(port())); }

    /// The identifiers of the snippet log's additions and edits, oldest first: what carried a name and a content.
    QStringList snippetsSent(const QString& token)
    {
        QStringList ids;
        for (const auto& event : send("GET", "/v1/snippets/events", {}, token).json().value("events").toArray()) {
            if (event.toObject().value("op") != "delete")
                ids.append(event.toObject().value("id").toString());
        }
        return ids;
    }

    ServiceSession network{Endpoints{.apiOrigin = origin()}, clock, {}};
};

TEST_F(ClientInteropTest, SignsInThroughTheBrowserAndOutAgain)
{
    RecordingBrowser browser;
    WebSignIn webSignIn(origin(), browser, clock);
    TestData data;
    AuthManager auth(data.settings, data.keychain, network);
    auto signingIn = webSignIn.signInWithApple(auth.deviceID());
    const auto callback = confirmSignIn(QUrlQuery(browser.pages.at(0)).queryItemValue("state", QUrl::FullyDecoded));
    EXPECT_TRUE(vocto::exchange(callback.port(),
        "GET " + callback.path().toUtf8() + '?' + callback.query(QUrl::FullyEncoded).toUtf8() + " HTTP/1.1\r\n\r\n")
            .startsWith("HTTP/1.1 200 OK"));
    const auto session = await(std::move(signingIn));
    auth.saveWebSession(session.sessionToken, session.expiresAt, std::nullopt, "apple");
    EXPECT_TRUE(auth.isAuthenticated());
    await(auth.fetchUserInfo());
    EXPECT_NE(auth.authProvider(), std::nullopt);

    await(auth.signOut());
    EXPECT_EQ(send("GET", "/v1/me", {}, session.sessionToken).status, 401) << "the service forgot the session";
}

TEST_F(ClientInteropTest, ServesTheOnDeviceConfigurationWithoutASession)
{
    TestData data;
    LocalConfigService config(data.standard, network, clock);
    await(config.refresh());
    EXPECT_EQ(config.config(), LocalModelsConfig::embeddedDefaults());
    EXPECT_TRUE(data.standard.contains(LocalConfigService::cacheKey)) << "only a document that was read is cached";
}

TEST_F(ClientInteropTest, TwoDevicesMakingInterleavedEditsEndEqual)
{
    Device first(network, signIn("DEVICE-1")), second(network, signIn("DEVICE-2"));
    const std::vector<Device*> devices{&first, &second};
    RandomEdits edits(20261229);
    qsizetype checked = 0;
    for (int step = 0; step < 300; ++step) {
        auto& device = *devices[edits.bounded(2)];
        edits.edit(device);
        // Only a snippet's removal may name one that this device keeps to itself.
        QSet<QString> localOnly;
        for (const auto& snippet : device.data.snippets.allSnapshots()) {
            if (snippet.localOnly)
                localOnly.insert(uuidString(snippet.id));
        }
        const auto sent = snippetsSent(*device.auth.sessionToken());
        for (; checked < sent.size(); ++checked)
            EXPECT_FALSE(localOnly.contains(sent[checked])) << "step " << step;
    }
    first.pull();
    second.pull();

    EXPECT_EQ(first.shared(), second.shared());
    EXPECT_GT(first.shared().first.size() + first.shared().second.size(), 10) << "the edits left something to compare";
}

TEST_F(ClientInteropTest, ALogLargerThanAnAnswerMayBeComesInPartsThatEachFitAndAllArrive)
{
    const auto token = signIn("DEVICE-1");
    // Control characters take six bytes each as the answer writes them: 60 snippets of these make some 36 MB.
    const QString content(100'000, QChar(1));
    QStringList ids;
    for (int batch = 0; batch < 2; ++batch) {
        QJsonArray events;
        for (int index = 0; index < 30; ++index) {
            ids.append(uuidString(QUuid::createUuid()));
            events.append(QJsonObject{{"op", "add"}, {"id", ids.back()}, {"name", "n"}, {"content", content}});
        }
        ASSERT_EQ(sendJson("POST", "/v1/snippets/events", QJsonObject{{"events", events}}, token).status, 200);
    }

    std::optional<qint64> cursor;
    qsizetype pulled = 0;
    int parts = 0;
    for (;;) {
        const auto answer = send(
            "GET", "/v1/snippets/events" + (cursor ? "?since_id=" + QString::number(*cursor) : QString()), {}, token);
        ASSERT_EQ(answer.status, 200);
        EXPECT_LE(answer.body.size(), ServiceSession::maxAnswerBytes);
        const auto events = answer.json().value("events").toArray();
        if (events.isEmpty())
            break;
        ASSERT_LT(++parts, 10);
        EXPECT_EQ(events.first().toObject().value("id"), ids[pulled]) << "each part goes on where the last ended";
        pulled += events.size();
        cursor = answer.json().value("last_event_id").toInteger();
        EXPECT_EQ(cursor, pulled);
    }
    EXPECT_EQ(pulled, ids.size());
    EXPECT_EQ(parts, 2);

    // The application takes one part at each pull, and the next pull starts from its cursor.
    Device device(network, token);
    await(device.sync.syncSnippets());
    const auto first = device.data.snippets.allSnapshots().size();
    EXPECT_GT(first, 0U);
    EXPECT_LT(first, ids.size());
    await(device.sync.syncSnippets());
    EXPECT_EQ(device.data.snippets.allSnapshots().size(), ids.size());
    EXPECT_EQ(device.data.snippets.allSnapshots().front().content, content);
}

TEST_F(ClientInteropTest, StatisticsQueuedWhileTheServiceIsDownArriveOnceEach)
{
    TestData data;
    AuthManager auth(data.settings, data.keychain, network);
    auth.saveWebSession(signIn(), "2030-01-01T00:00:00Z", std::nullopt, "apple");
    StatsSyncManager stats(data.standard, auth, network, clock);

    const auto servedPort = port();
    service.reset();
    for (int words = 1; words <= 5; ++words) {
        stats.addStat(words * 10, 6000, std::nullopt);
        ASSERT_TRUE(eventually([&] { return !stats.isPushing(); }));
    }
    EXPECT_TRUE(stats.lastSyncError().has_value());
    ASSERT_EQ(stats.pendingStats().size(), 5U);

    restartWith(std::make_unique<MissingModel>(), servedPort);
    const auto queued = data.standard.value<QByteArray>(StatsSyncManager::queueKey);
    await(stats.pushPendingStats());
    EXPECT_TRUE(stats.pendingStats().empty());
    // As if the service's answer had been lost on the way: the same statistics go again.
    data.standard.set(StatsSyncManager::queueKey, *queued);
    await(stats.pushPendingStats());
    EXPECT_TRUE(stats.pendingStats().empty());
    const auto figures = await(stats.fetchStats("day"));
    ASSERT_TRUE(figures.has_value());
    EXPECT_EQ(figures->sessions, 5);
    EXPECT_EQ(figures->totalWords, 150);
    EXPECT_EQ(figures->avgWpm, 300); // 150 words in 30 s
}

} // namespace

} // namespace vocto::local
