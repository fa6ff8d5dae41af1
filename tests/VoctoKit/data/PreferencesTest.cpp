#include "VoctoKit/data/Preferences.h"
#include "VoctoKit/base/Files.h"
#include "support/Testing.h"

#include <QFileInfo>
#include <QSignalSpy>

namespace vocto {
namespace {

class PreferencesFile : public testing::Test {
protected:
    QTemporaryDir folder;
    QString path = folder.filePath("settings/suite.json");
    Preferences preferences{path};
};

TEST_F(PreferencesFile, ValuesKeepTheirTypes)
{
    preferences.set("flag", true);
    preferences.set<qint64>("count", -9007199254740993);
    preferences.set<quint64>("mask", std::numeric_limits<quint64>::max());
    preferences.set("level", 0.25);
    preferences.set("name", QString::fromUtf8("Привіт"));
    preferences.set("list", QStringList{"a", "b"});
    preferences.set("bytes", QByteArray("\x00\xff{", 3));

    const Preferences reread(path);
    EXPECT_EQ(reread.value<bool>("flag"), true);
    EXPECT_EQ(reread.value<qint64>("count"), -9007199254740993);
    EXPECT_EQ(reread.value<quint64>("mask"), std::numeric_limits<quint64>::max());
    EXPECT_EQ(reread.value<double>("level"), 0.25);
    EXPECT_EQ(reread.value<QString>("name"), QString::fromUtf8("Привіт"));
    EXPECT_EQ(reread.value<QStringList>("list"), (QStringList{"a", "b"}));
    EXPECT_EQ(reread.value<QByteArray>("bytes"), QByteArray("\x00\xff{", 3));
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_FALSE(QFileInfo(path).permissions() & others);
    EXPECT_FALSE(QFileInfo(QFileInfo(path).path()).permissions() & (others | QFile::ExeGroup | QFile::ExeOther));
}

TEST_F(PreferencesFile, AValueOfAnotherTypeReadsAsNone)
{
    preferences.set("name", QString("text"));
    preferences.set("count", qint64(3));
    EXPECT_EQ(preferences.value<bool>("name"), std::nullopt);
    EXPECT_EQ(preferences.value<QByteArray>("name"), std::nullopt);
    EXPECT_EQ(preferences.value<QString>("count"), std::nullopt);
    EXPECT_EQ(preferences.value<QStringList>("name"), std::nullopt);
    EXPECT_TRUE(preferences.contains("name"));
    EXPECT_EQ(preferences.integer("name", 15), 0);
    EXPECT_EQ(preferences.integer("missing", 15), 15);
    EXPECT_EQ(preferences.integer("count", 15), 3);
}

TEST_F(PreferencesFile, AnotherProcessSeesEachWriteAtOnce)
{
    Preferences other(path);
    EXPECT_EQ(other.value<QString>("tone"), std::nullopt);
    preferences.set("tone", QString("formal"));
    EXPECT_EQ(other.value<QString>("tone"), "formal");
    other.set("translateMode", true);
    preferences.set("tone", QString("casual"));
    EXPECT_EQ(other.value<QString>("tone"), "casual");
    EXPECT_EQ(preferences.value<bool>("translateMode"), true);
    preferences.remove("tone");
    EXPECT_FALSE(other.contains("tone"));
    EXPECT_EQ(other.value<bool>("translateMode"), true);
}

TEST_F(PreferencesFile, AnnouncesOnlyRealChanges)
{
    QSignalSpy changes(&preferences, &Preferences::changed);
    preferences.set("tone", QString("formal"));
    preferences.set("tone", QString("formal"));
    preferences.remove("missing");
    preferences.set("tone", std::optional<QString>());
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.at(1).at(0).toString(), "tone");
}

TEST_F(PreferencesFile, ADamagedFileReadsAsEmptyAndIsKeptAsideAtTheNextWrite)
{
    const LogCapture log;
    files::writeAtomically(path, "{\"tone\": \"formal\", oops");
    EXPECT_EQ(preferences.value<QString>("tone"), std::nullopt);
    EXPECT_THAT(log.text(), HasText("cannot be read"));
    preferences.set("useSpellCheck", true);
    EXPECT_EQ(files::read(path + ".damaged"), "{\"tone\": \"formal\", oops");
    EXPECT_EQ(Preferences(path).value<bool>("useSpellCheck"), true);

    files::writeAtomically(path, "[1, 2]");
    EXPECT_EQ(preferences.value<bool>("useSpellCheck"), std::nullopt);
    files::writeAtomically(path, "{\"caf\xc3\": 1}");
    EXPECT_EQ(preferences.value<bool>("useSpellCheck"), std::nullopt);
}

TEST_F(PreferencesFile, AFailedWriteKeepsTheValueUntilALaterOneSucceeds)
{
    // A file where the folder should be makes every write fail, even for root.
    files::createFile(folder.filePath("blocked"));
    Preferences blocked(folder.filePath("blocked/suite.json"));
    const LogCapture log;
    blocked.set("tone", QString("formal"));
    EXPECT_EQ(blocked.value<QString>("tone"), "formal");
    EXPECT_FALSE(blocked.synchronize());
    EXPECT_THAT(log.text(), HasText("blocked"));

    ASSERT_TRUE(QFile::remove(folder.filePath("blocked")));
    EXPECT_TRUE(blocked.synchronize());
    EXPECT_EQ(Preferences(folder.filePath("blocked/suite.json")).value<QString>("tone"), "formal");
}

} // namespace
} // namespace vocto
