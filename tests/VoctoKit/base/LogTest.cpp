#include "VoctoKit/base/Log.h"
#include "support/Testing.h"

namespace vocto {
namespace {

class Log : public testing::Test {
protected:
    ~Log() override { QLoggingCategory::setFilterRules(""); }

    const Logger logger{"log-test"};
    LogCapture capture;
};

TEST_F(Log, FillsTheArgumentsInOrder)
{
    logger.info("{} of {} took {} s: {}", 3, QString("five"), 1.5, true);
    logger.warning("failed: {}", Error("disk full"));
    logger.error("more {} than {}", 1);
    EXPECT_EQ(capture.text(), "3 of five took 1.5 s: true\nfailed: disk full\nmore 1 than {}\n");
}

TEST_F(Log, MasksTheUsersOwnUnlessDebugLoggingIsOn)
{
    const QString said = "my bank password is hunter2";
    logger.info("Transcribed {} words: {}", 6, Private(said));
    logger.debug("Raw text: {}", said);
    EXPECT_EQ(capture.text(), "Transcribed 6 words: <private>\n");

    QLoggingCategory::setFilterRules("com.marden.vocto.log-test.debug=true");
    logger.info("Transcribed {}", Private(said));
    logger.debug("Raw text: {}", said);
    EXPECT_THAT(capture.text(), HasText("Transcribed my bank password is hunter2\nRaw text: my bank"));
}

TEST_F(Log, ACategoryCanBeSilenced)
{
    QLoggingCategory::setFilterRules("com.marden.vocto.log-test.info=false");
    logger.info("hidden");
    logger.warning("shown");
    EXPECT_EQ(capture.text(), "shown\n");
}

} // namespace
} // namespace vocto
