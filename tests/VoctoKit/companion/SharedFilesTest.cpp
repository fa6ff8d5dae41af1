#include "VoctoKit/companion/SharedFiles.h"
#include "VoctoKit/base/Files.h"
#include "VoctoKit/base/Json.h"
#include "support/FakeClock.h"
#include "support/Testing.h"

#include <QTimeZone>

namespace vocto {
namespace {

class Shared : public testing::Test {
protected:
    QTemporaryDir container;
    FakeClock clock{QDateTime(QDate(2026, 12, 29), QTime(9, 0), QTimeZone::utc())};
    SharedFiles files{container.path(), clock};
    QString result = container.filePath("transcription_result.txt");
    QString log = container.filePath("delivery_log.jsonl");
};

TEST_F(Shared, TheResultFileHoldsTheLastResult)
{
    files.writeTranscriptionResult(QString::fromUtf8("Привіт, світе"));
    files.writeTranscriptionResult("short");
    EXPECT_EQ(files.readTranscriptionResult(), "short");
    EXPECT_EQ(vocto::files::read(result), "short");
    files.writeTranscriptionResult("");
    EXPECT_EQ(vocto::files::read(result), "");
    EXPECT_EQ(files.readTranscriptionResult(), std::nullopt);

    vocto::files::writeAtomically(result, "caf\xc3");
    EXPECT_EQ(files.readTranscriptionResult(), std::nullopt);
    files.clearTranscriptionResult();
    EXPECT_EQ(vocto::files::read(result), "");
    QFile::remove(result);
    files.clearTranscriptionResult();
    EXPECT_FALSE(QFile::exists(result));
}

TEST_F(Shared, WithoutAContainerNothingHappens)
{
    const SharedFiles none(std::nullopt, clock);
    auto nowhere = none;
    nowhere.writeTranscriptionResult("x");
    nowhere.appendDeliveryLog("src", 1, "x", "y");
    EXPECT_EQ(nowhere.readTranscriptionResult(), std::nullopt);
    EXPECT_TRUE(nowhere.deliveryLogLines().isEmpty());
}

TEST_F(Shared, ALogLineHasItsMembersInOrderAndEscapesEveryString)
{
    files.appendDeliveryLog("keyboard \"v2\"", -3, "say \"hi\"\\\nnow\t!", "paste\\\x01");
    const auto lines = files.deliveryLogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0],
        R"({"ts":"2026-12-29T09:00:00Z","src":"keyboard \"v2\"","len":-3,)"
        R"("preview":"say \"hi\"\\\nnow\u0009!","insert":"paste\\\u0001"})");
    const auto parsed = json::parse(lines[0].toUtf8()).toObject();
    EXPECT_EQ(parsed.value("preview").toString(), "say \"hi\"\\\nnow\t!");
    EXPECT_EQ(parsed.value("insert").toString(), "paste\\\x01");
    EXPECT_TRUE(vocto::files::read(log)->endsWith("\"}\n"));
}

TEST_F(Shared, ARepeatedPreviewWithinFiveSecondsIsLeftOut)
{
    const QString tricky = "a \"quoted\" \\ line\nbreak";
    files.appendDeliveryLog("one", 1, tricky, "x");
    clock.advance(2s);
    files.appendDeliveryLog("other source", 2, tricky, "y");
    EXPECT_EQ(files.deliveryLogLines().size(), 1);
    files.appendDeliveryLog("one", 1, "different", "x");
    files.appendDeliveryLog("one", 1, "different again", "x");
    EXPECT_EQ(files.deliveryLogLines().size(), 3);
    clock.advance(6s);
    files.appendDeliveryLog("one", 1, "different again", "x");
    EXPECT_EQ(files.deliveryLogLines().size(), 4);
}

TEST_F(Shared, ALastLineThatIsNoRecordDoesNotStopTheNext)
{
    for (const QByteArray last : {"not json\n", "[1]\n", "{\"preview\": \"p\", \"ts\": 5}\n", "\xff\n"}) {
        vocto::files::writeAtomically(log, last);
        files.appendDeliveryLog("s", 1, "p", "i");
        EXPECT_THAT(vocto::files::read(log).value_or(""), HasText("\"preview\":\"p\"")) << last.toStdString();
    }
}

TEST_F(Shared, TheLogKeepsItsLastHundredLines)
{
    for (int line = 1; line <= 101; ++line)
        files.appendDeliveryLog("s", line, QString::number(line), "i");
    const auto lines = files.deliveryLogLines();
    ASSERT_EQ(lines.size(), 100);
    EXPECT_THAT(lines.first(), HasText("\"len\":2,"));
    EXPECT_THAT(lines.last(), HasText("\"len\":101,"));
    EXPECT_EQ(vocto::files::read(log)->count('\n'), 100);
    files.clearDeliveryLog();
    EXPECT_TRUE(files.deliveryLogLines().isEmpty());
}

} // namespace
} // namespace vocto
