#include "VoctoKit/account/SyncManager.h"
#include "AccountFixture.h"
#include "VoctoKit/base/Identifiers.h"
#include "VoctoKit/service/VoctoError.h"
#include "support/ScriptedEventLog.h"

#include "VoctoKit/base/Json.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vocto {
namespace {

class SyncManagerTest : public AccountFixture {
protected:
    std::optional<DictionaryEntry> entry(const QString& id) const
    {
        for (const auto& entry : data.dictionary.allSnapshots()) {
            if (uuidString(entry.id) == id)
                return entry;
        }
        return std::nullopt;
    }

    const QString first = uuidString(QUuid::createUuid());
    const QString second = uuidString(QUuid::createUuid());
    SyncManager sync{data.standard, auth, network, data.dictionary, data.snippets};
};

TEST_F(SyncManagerTest, AFirstPullAppliesTheWholeLogAndKeepsItsCursor)
{
    peer.on("GET", "/v1/dictionary/events",
        Response::json(200,
            QString(R"({"events": [
        {"op": "add", "id": "%1", "text": "Kyiv", "timestamp": "t"},
        {"op": "add", "id": "%2", "text": "teh", "replacement": "the", "timestamp": "t"},
        {"op": "edit", "id": "%2", "text": "adn", "timestamp": "t"},
        {"op": "add", "id": "not-a-uuid", "text": "", "timestamp": "t"},
        {"op": "edit", "id": "not-a-uuid", "text": "changed", "timestamp": "t"},
        {"op": "edit", "id": "%1", "replacement": "x", "timestamp": "t"},
        {"op": "Delete", "id": "%1", "timestamp": "t"},
        {"op": "rename", "id": "%1", "timestamp": "t"}
    ], "last_event_id": 8})")
                .arg(first, second)
                .toUtf8()));
    await(sync.syncDictionary());

    EXPECT_FALSE(peer.requests().at(0).query.hasQueryItem("since_id"));
    EXPECT_EQ(entry(first)->text, "Kyiv");
    EXPECT_EQ(entry(first)->replacement, std::nullopt) << "an edit without text is skipped whole";
    EXPECT_EQ(entry(second)->text, "adn");
    EXPECT_EQ(entry(second)->replacement, std::nullopt) << "an edit without replacement clears it";
    EXPECT_EQ(data.dictionary.allSnapshots().size(), 3U);
    EXPECT_EQ(data.dictionary.findByText("")->text, "") << "kept under an identifier of its own";
    EXPECT_EQ(sync.dictLastEventID(), 8);

    peer.on("GET", "/v1/dictionary/events",
        Response::json(200,
            QString(R"({"events": [{"op": "add", "id": "%1", "text": "Lviv", "timestamp": "t"},
            {"op": "delete", "id": "%2", "timestamp": "t"}], "last_event_id": 3})")
                .arg(first, second)
                .toUtf8()));
    await(sync.syncDictionary());
    EXPECT_EQ(peer.requests().at(1).query.queryItemValue("since_id"), "8");
    EXPECT_EQ(entry(first)->text, "Kyiv") << "an add for a known identifier changes nothing";
    EXPECT_EQ(entry(second), std::nullopt);
    EXPECT_EQ(sync.dictLastEventID(), 3) << "a lower cursor of the service replaces ours";

    peer.on("GET", "/v1/dictionary/events", Response::json(200, R"({"events": [], "last_event_id": 0})"));
    await(sync.syncDictionary());
    EXPECT_EQ(sync.dictLastEventID(), 3);
}

/// A dictionary log of `count` adds.
QByteArray logOfAdds(int count)
{
    QJsonArray events;
    for (int index = 0; index < count; ++index)
        events.append(QJsonObject{{"op", "add"}, {"id", uuidString(QUuid::createUuid())},
            {"text", QString("word%1").arg(index)}, {"timestamp", "t"}});
    return json::serialize(QJsonObject{{"events", events}, {"last_event_id", count}});
}

TEST_F(SyncManagerTest, ALargePullIsAppliedInBatchesBetweenWhichTheProgramMayQuit)
{
    // 100,000 pulled events were once applied one store operation and one announcement each, for hours, and the
    // program did not quit meanwhile.
    const int count = 2 * int(SyncManager::pullBatch) + 500;
    peer.on("GET", "/v1/dictionary/events", Response::json(200, logOfAdds(count)));
    int announcements = 0;
    QObject::connect(&data.dictionary, &RecordStore::changed, [&] { ++announcements; });
    await(sync.syncDictionary());
    EXPECT_EQ(data.dictionary.allSnapshots().size(), std::size_t(count));
    EXPECT_EQ(announcements, 3);
    EXPECT_EQ(sync.dictLastEventID(), count);

    data.dictionary.deleteAll();
    auto quitting = std::make_unique<SyncManager>(data.standard, auth, network, data.dictionary, data.snippets);
    quitting->resetCursors();
    announcements = 0;
    auto task = quitting->syncDictionary();
    ASSERT_TRUE(eventually([&] { return announcements > 1; }));
    quitting.reset();
    drainEvents();
    EXPECT_LT(data.dictionary.allSnapshots().size(), std::size_t(count)) << "no batch after the manager went";
    EXPECT_EQ(data.dictionary.allSnapshots().size() % SyncManager::pullBatch, 0U) << "whole batches only";
    EXPECT_FALSE(data.standard.contains(SyncManager::dictionaryCursorKey)) << "the rest comes with the next pull";
}

TEST_F(SyncManagerTest, AnEmptyStoreWithACursorAsksForTheWholeLogAgain)
{
    data.standard.set<qint64>(SyncManager::dictionaryCursorKey, 40);
    data.standard.set<qint64>(SyncManager::snippetCursorKey, 40);
    data.snippets.insert({.name = "sig", .content = "Ann", .localOnly = true});
    peer.on("GET", "/v1/dictionary/events", Response::json(200, R"({"events": [], "last_event_id": 0})"));
    peer.on("GET", "/v1/snippets/events", Response::json(200, R"({"events": [], "last_event_id": 0})"));
    const LogCapture log;
    await(sync.syncDictionary());
    await(sync.syncSnippets());

    EXPECT_FALSE(peer.requestsTo("/v1/dictionary/events").at(0).query.hasQueryItem("since_id"));
    EXPECT_EQ(sync.dictLastEventID(), std::nullopt);
    EXPECT_THAT(log.text(), HasText("Dictionary store empty but cursor exists — resetting for full re-sync"));
    EXPECT_EQ(peer.requestsTo("/v1/snippets/events").at(0).query.queryItemValue("since_id"), "40")
        << "a local-only snippet is a record";
}

TEST_F(SyncManagerTest, PulledEventsLeaveLocalOnlySnippetsAndIncompleteOnesAlone)
{
    const Snippet mine{.name = "sig", .content = "Ann", .localOnly = true};
    data.snippets.insert(mine);
    const auto id = uuidString(mine.id);
    peer.on("GET", "/v1/snippets/events",
        Response::json(200,
            QString(R"({"events": [
        {"op": "edit", "id": "%1", "name": "x", "content": "y", "timestamp": "t"},
        {"op": "delete", "id": "%1", "timestamp": "t"},
        {"op": "add", "id": "%2", "name": "addr", "timestamp": "t"},
        {"op": "add", "id": "%3", "content": "c", "timestamp": "t"}
    ], "last_event_id": 4})")
                .arg(id, first, second)
                .toUtf8()));
    await(sync.syncSnippets());
    EXPECT_EQ(data.snippets.allSnapshots(), std::vector{mine});
    EXPECT_EQ(sync.snippetLastEventID(), 4);
}

TEST_F(SyncManagerTest, ABadAnswerAppliesNothingAndKeepsTheCursor)
{
    data.dictionary.insert({.text = "kept"});
    data.standard.set<qint64>(SyncManager::dictionaryCursorKey, 5);
    const QString add = QString(R"({"op": "add", "id": "%1", "text": "new", "timestamp": "t"})").arg(first);
    for (const auto& answer :
        {
            Response::json(200,
                ("{\"events\": [" + add + R"(, {"op": "add", "id": "x", "text": "y"}], "last_event_id": 9})").toUtf8()),
            Response::json(200, ("{\"events\": [" + add + "], \"last_event_id\": 9").toUtf8()),
            Response::json(200, ("{\"events\": [" + add + "], \"last_event_id\": \"9\"}").toUtf8()),
            Response::json(200, "{\"events\": [], \"last_event_id\": 9, \"x\": \"\xff\"}"),
            Response::json(500, "{}"),
        }) {
        peer.on("GET", "/v1/dictionary/events", answer);
        await(sync.syncDictionary());
        EXPECT_EQ(entry(first), std::nullopt);
        EXPECT_EQ(sync.dictLastEventID(), 5);
    }
    EXPECT_TRUE(auth.isAuthenticated());

    const LogCapture log;
    auto redirect = Response::json(301, "{}");
    redirect.headers.append(
        std::pair<QByteArray, QByteArray>("Location", "https://elsewhere.example/v1/dictionary/events"));
    peer.on("GET", "/v1/dictionary/events", redirect);
    await(sync.syncDictionary());
    EXPECT_THAT(log.text(),
        HasText(
            "Dictionary pull failed: the service answered with a redirect (HTTP 301), which a pull does not follow"));
    EXPECT_FALSE(log.text().contains("Transcription failed"));
    EXPECT_EQ(sync.dictLastEventID(), 5);

    peer.on("GET", "/v1/dictionary/events", Response::json(401, "{}"));
    await(sync.syncDictionary());
    EXPECT_EQ(auth.sessionToken(), std::nullopt);
}

TEST_F(SyncManagerTest, PushesOneEventWithTheKeysItHas)
{
    ScriptedEventLog service(peer);
    const auto id = QUuid::createUuid();
    await(sync.pushDictionaryAdd(id, "teh", std::nullopt));
    await(sync.pushDictionaryEdit(id, "teh", "the"));
    await(sync.pushDictionaryDelete(id));
    await(sync.pushSnippetAdd(id, "sig", "Ann", Sharing::synced));
    await(sync.pushSnippetEdit(id, "sig", "Ann Lee", Sharing::localOnly));
    await(sync.pushSnippetDelete(id, Sharing::localOnly));

    const auto upper = uuidString(id);
    EXPECT_EQ(service.dictionary.pushed,
        (std::vector<QJsonObject>{
            {{"op", "add"}, {"id", upper}, {"text", "teh"}},
            {{"op", "edit"}, {"id", upper}, {"text", "teh"}, {"replacement", "the"}},
            {{"op", "delete"}, {"id", upper}},
        }));
    EXPECT_EQ(service.snippets.pushed,
        (std::vector<QJsonObject>{{{"op", "add"}, {"id", upper}, {"name", "sig"}, {"content", "Ann"}}}));
    EXPECT_EQ(bodiesTo("/v1/snippets/events").at(0).keys(), QStringList{"events"});
}

TEST_F(SyncManagerTest, APushMovesTheCursorOnlyOverItsOwnEvent)
{
    ScriptedEventLog service(peer);
    service.append(service.dictionary, {{"op", "add"}, {"id", first}, {"text", "one"}});
    await(sync.syncDictionary());
    ASSERT_EQ(sync.dictLastEventID(), 1);

    await(sync.pushDictionaryAdd(QUuid::createUuid(), "two", std::nullopt));
    EXPECT_EQ(sync.dictLastEventID(), 2) << "nothing can lie between 1 and 2";

    service.append(service.dictionary, {{"op", "add"}, {"id", second}, {"text", "another device's"}});
    await(sync.pushDictionaryAdd(QUuid::createUuid(), "four", std::nullopt));
    EXPECT_EQ(sync.dictLastEventID(), 2) << "event 3 lies in between";

    await(sync.syncDictionary());
    EXPECT_EQ(entry(second)->text, "another device's");
    EXPECT_EQ(data.dictionary.allSnapshots().size(), 3U) << "our own events came back and changed nothing";
    EXPECT_EQ(sync.dictLastEventID(), 4);
}

TEST_F(SyncManagerTest, OnlyTheEditOfAnEntryReportsItsFailure)
{
    const auto id = QUuid::createUuid();
    peer.on("POST", "/v1/dictionary/events", Response::json(409, R"({"error": {"code": "duplicate_text"}})"));
    EXPECT_EQ(failureOf([&] { await(sync.pushDictionaryEdit(id, "a", std::nullopt)); }),
        VoctoError::duplicateText().errorDescription());
    await(sync.pushDictionaryAdd(id, "a", std::nullopt));

    peer.on("POST", "/v1/dictionary/events", Response::json(401, "{}"));
    EXPECT_EQ(failureOf([&] { await(sync.pushDictionaryEdit(id, "a", std::nullopt)); }),
        VoctoError::unauthorized().errorDescription());
    EXPECT_EQ(auth.sessionToken(), std::nullopt);

    const auto sent = peer.requests().size();
    EXPECT_EQ(failureOf([&] { await(sync.pushDictionaryEdit(id, "a", std::nullopt)); }),
        VoctoError::notAuthenticated().errorDescription());
    await(sync.pushDictionaryAdd(id, "a", std::nullopt));
    EXPECT_EQ(peer.requests().size(), sent);
}

TEST_F(SyncManagerTest, AnAnswerForAnEndedSessionIsDroppedAndItsRefusalEndsNothing)
{
    peer.on("GET", "/v1/dictionary/events", [&](const ScriptedPeer::Request&) {
        auth.clearSession();
        sync.resetCursors();
        signIn("token-2");
        return Response::json(200,
            QString(R"({"events": [{"op": "add", "id": "%1", "text": "old user's",
            "timestamp": "t"}], "last_event_id": 7})")
                .arg(first)
                .toUtf8());
    });
    await(sync.syncDictionary());
    EXPECT_TRUE(data.dictionary.allSnapshots().empty());
    EXPECT_EQ(sync.dictLastEventID(), std::nullopt);

    peer.on("POST", "/v1/snippets/events", [&](const ScriptedPeer::Request&) {
        signIn("token-3");
        return Response::json(401, "{}");
    });
    await(sync.pushSnippetAdd(QUuid::createUuid(), "a", "b", Sharing::synced));
    EXPECT_EQ(auth.sessionToken(), "token-3");
}

} // namespace
} // namespace vocto
