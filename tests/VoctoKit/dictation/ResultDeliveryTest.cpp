#include "EngineRig.h"

namespace vocto {
namespace {

class ResultDeliveryTest : public testing::Test {
protected:
    EngineRig rig;
};

TEST_F(ResultDeliveryTest, ATranslationIsKeptBesideWhatWasSaid)
{
    rig.data.settings.setTranslateMode(true);
    rig.answerUpload("wie geht\nes dir");
    rig.peer.on("POST", "/v1/format", ScriptedPeer::Response::json(200, R"({"text": "How are you?"})"));
    rig.dictate(1);
    rig.waitUntilIdle();

    const auto history = rig.history();
    ASSERT_EQ(history.size(), 1U);
    EXPECT_EQ(history[0].formattedText, "How are you?");
    EXPECT_TRUE(history[0].wasTranslated);
    EXPECT_EQ(history[0].translatedText, "wie geht\nes dir");
    // Words are what spaces part: the line break joins "geht" and "es" into one.
    EXPECT_EQ(rig.stats.pendingStats().back().wordCount, 3);
}

TEST_F(ResultDeliveryTest, AHistoryThatCannotBeWrittenStillDeliversAndCounts)
{
    rig.data.container.mainContext().execute("DROP TABLE ZTRANSCRIPTION");
    rig.answerUpload("still here");
    const LogCapture log;
    rig.dictate(1);
    rig.waitUntilIdle();
    EXPECT_TRUE(eventually([&] { return log.text().contains("Failed to save transcription to history"); }));

    EXPECT_EQ(rig.delivered, QStringList{"still here"});
    EXPECT_EQ(rig.engine.error(), std::nullopt);
    ASSERT_FALSE(rig.stats.pendingStats().empty());
    EXPECT_EQ(rig.stats.pendingStats().back().wordCount, 2);
}

} // namespace
} // namespace vocto
