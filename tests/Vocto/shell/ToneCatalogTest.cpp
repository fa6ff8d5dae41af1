#include "Vocto/shell/ToneCatalog.h"
#include "VoctoKit/service/ServiceSession.h"
#include "support/FakeClock.h"
#include "support/ScriptedPeer.h"
#include "support/TestData.h"
#include "support/Testing.h"

namespace vocto {
namespace {

const QByteArray casualAndFormal = R"({"tones": [
    {"id": "casual", "name": "Casual", "description": "Relaxed", "localizedNames": {}, "localizedDescriptions": {}},
    {"id": "formal", "name": "Formal", "description": "Polite", "localizedNames": {}, "localizedDescriptions": {}}]})";

class ToneCatalogTest : public testing::Test {
protected:
    ToneCatalogTest()
    {
        auth.saveWebSession("token", QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODate), {}, "apple");
    }

    void answer(int status, const QByteArray& body)
    {
        peer.on("GET", "/v1/tones", ScriptedPeer::Response::json(status, body));
    }

    TestData data;
    FakeClock clock;
    ScriptedPeer peer;
    ServiceSession network{Endpoints{.apiOrigin = peer.origin()}, clock, {}};
    AuthManager auth{data.settings, data.keychain, network};
    ToneCatalog catalog{auth, data.settings, network};
};

TEST_F(ToneCatalogTest, AFirstLoadChoosesTheFirstToneWhenTheStoredOneIsNotListed)
{
    EXPECT_EQ(catalog.currentToneID(), "none");
    answer(200, casualAndFormal);
    await(catalog.load());
    EXPECT_EQ(catalog.toneIDs(), QStringList({"casual", "formal"}));
    EXPECT_EQ(catalog.currentToneID(), "casual");
    EXPECT_EQ(data.settings.tone(), "casual");
    EXPECT_EQ(catalog.currentToneName(), "Casual");
    EXPECT_EQ(peer.requests().at(0).header("authorization"), "Bearer token");
}

TEST_F(ToneCatalogTest, AListedChoiceStaysAndAnEqualListNotifiesNobody)
{
    data.settings.setTone("formal");
    ToneCatalog catalog{auth, data.settings, network};
    int changes = 0;
    QObject::connect(&catalog, &ToneCatalog::tonesChanged, [&] { ++changes; });
    answer(200, casualAndFormal);
    await(catalog.load());
    await(catalog.load());
    EXPECT_EQ(catalog.currentToneID(), "formal");
    EXPECT_EQ(changes, 1);
}

TEST_F(ToneCatalogTest, AFailureCountsOnlyWhenThereIsNothingToShow)
{
    answer(500, R"({"error": "down"})");
    await(catalog.load());
    EXPECT_TRUE(catalog.loadFailed());
    EXPECT_TRUE(catalog.tones().empty());

    answer(200, casualAndFormal);
    await(catalog.load());
    EXPECT_FALSE(catalog.loadFailed());

    // A refused session is no business of the catalog's: it keeps the list and the session stays.
    answer(401, R"({"error": "unauthorized"})");
    await(catalog.load());
    EXPECT_FALSE(catalog.loadFailed());
    EXPECT_EQ(catalog.tones().size(), 2U);
    EXPECT_TRUE(auth.isAuthenticated());
    EXPECT_FALSE(catalog.isLoading());
}

TEST_F(ToneCatalogTest, AnEmptyListKeepsTheChoiceAndClearsTheFailure)
{
    answer(500, "{}");
    await(catalog.load());
    answer(200, R"({"tones": []})");
    await(catalog.load());
    EXPECT_FALSE(catalog.loadFailed());
    EXPECT_EQ(catalog.currentToneID(), "none");
    EXPECT_EQ(catalog.currentToneName(), "");
}

TEST_F(ToneCatalogTest, OverlappingLoadsSendOneRequest)
{
    answer(200, casualAndFormal);
    auto first = catalog.load();
    auto second = catalog.load();
    EXPECT_TRUE(catalog.isLoading());
    await(std::move(first));
    await(std::move(second));
    EXPECT_EQ(peer.requestsTo("/v1/tones").size(), 1U);
}

TEST_F(ToneCatalogTest, TheSameChoiceWritesNothing)
{
    int choices = 0;
    QObject::connect(&catalog, &ToneCatalog::currentToneIDChanged, [&] { ++choices; });
    catalog.setCurrentToneID("none");
    EXPECT_EQ(choices, 0);
    catalog.setCurrentToneID("formal");
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(data.settings.tone(), "formal");
}

} // namespace
} // namespace vocto
