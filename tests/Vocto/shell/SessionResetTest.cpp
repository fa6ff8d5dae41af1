#include "Vocto/shell/SessionReset.h"

#include "VoctoKit/service/ServiceSession.h"
#include "support/FakeClock.h"
#include "support/TestData.h"
#include "support/Testing.h"

namespace vocto {
namespace {

class SessionResetTest : public testing::Test {
protected:
    SessionResetTest()
    {
        auth.saveWebSession(
            "token", QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODate), "ann@example.com", "apple");
        forgetOnSessionLoss(auth, {data.dictionary, data.snippets, sync, data.history}, nullptr);
        auth.onAuthLost([this] { laterHandlerRan = true; }, nullptr);
        data.dictionary.insert(DictionaryEntry{.text = "Vocto"});
        data.snippets.insert(Snippet{.name = "sig", .content = "Ann"});
        await(data.history.insert(Transcription{.rawText = "hello", .formattedText = "Hello."}));
        data.standard.set<qint64>(SyncManager::dictionaryCursorKey, 7);
    }

    TestData data;
    FakeClock clock;
    ServiceSession network{Endpoints{.apiOrigin = QUrl("http://127.0.0.1:9")}, clock, {}};
    AuthManager auth{data.settings, data.keychain, network};
    SyncManager sync{data.standard, auth, network, data.dictionary, data.snippets};
    bool laterHandlerRan = false;
};

TEST_F(SessionResetTest, AStoreThatCannotBeEmptiedLeavesTheRestOfTheUsersDataToGo)
{
    data.container.mainContext().execute("DROP TABLE ZDICTIONARYENTRY");

    auth.handleUnauthorized();

    EXPECT_TRUE(data.snippets.allSnapshots().empty());
    EXPECT_FALSE(data.standard.contains(SyncManager::dictionaryCursorKey));
    EXPECT_TRUE(eventually([&] { return await(data.history.fetchAll()).empty(); }));
    EXPECT_TRUE(laterHandlerRan) << "the handlers after this one still run";
}

} // namespace
} // namespace vocto
