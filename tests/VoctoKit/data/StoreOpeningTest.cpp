#include "StoreFiles.h"
#include "VoctoKit/data/DictionaryStore.h"
#include "VoctoKit/data/ModelContainer.h"
#include "VoctoKit/data/StorageLocation.h"
#include "VoctoKit/data/StoreMigration.h"
#include "VoctoKit/data/TranscriptionStore.h"
#include "support/Testing.h"

#include <QDirIterator>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vocto {
namespace {

class StoreOpening : public testing::Test {
protected:
    QStringList filesIn(const QString& folder) const { return QDir(folder).entryList(QDir::Files, QDir::Name); }
    QString failure()
    {
        return failureOf([&] { ModelContainer::open(base.path()); });
    }

    QTemporaryDir base;
    QString store = StorageLocation::storeURL(base.path());
    QString folder = QFileInfo(store).path();
};

TEST_F(StoreOpening, CreatesAPrivateStoreWithTheMarkingTable)
{
    ModelContainer::open(base.path());
    EXPECT_TRUE(StoreMigration::isVoctoStore(store));
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_FALSE(QFileInfo(store).permissions() & others);
    EXPECT_FALSE(QFileInfo(folder).permissions() & (others | QFile::ExeGroup | QFile::ExeOther));
    ModelContainer::open(base.path()); // and opens it again
}

TEST_F(StoreOpening, MovesTheLegacyStoreInAndKeepsItsRows)
{
    StoreFiles::create(base.filePath("default.store"), StoreFiles::legacyStore, StoreFiles::Log::kept);
    auto container = ModelContainer::open(base.path());
    TranscriptionStore history(container);
    const auto rows = await(history.fetchAll());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].formattedText, "Raw.");
    EXPECT_FALSE(rows[0].id.isNull());
    EXPECT_EQ(rows[0].sourceLanguage, Language::automatic);
    EXPECT_FALSE(QFile::exists(base.filePath("default.store")));
}

TEST_F(StoreOpening, AStoreThatLacksTablesOrColumnsGetsThemAndKeepsItsRows)
{
    StorageLocation::ensureParentDirectory(store);
    StoreFiles::create(store,
        QString(StoreFiles::legacyStore)
            + "CREATE TABLE ZDICTIONARYENTRY (Z_PK INTEGER PRIMARY KEY, ZTEXT VARCHAR, ZLEGACY VARCHAR);"
              "INSERT INTO ZDICTIONARYENTRY VALUES (1, 'Kyiv', 'kept');");
    auto container = ModelContainer::open(base.path());
    DictionaryStore dictionary(container.mainContext());
    TranscriptionStore history(container);

    const auto entries = dictionary.allSnapshots();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].text, "Kyiv");
    EXPECT_EQ(entries[0].replacement, std::nullopt);
    dictionary.insert({.text = "Lviv"});
    dictionary.updateText(entries[0].id, "Kiev");
    EXPECT_EQ(dictionary.vocabulary(), (QStringList{"Kiev", "Lviv"}));
    await(history.insert({.rawText = "new"}));
    EXPECT_EQ(await(history.fetchAll()).size(), 2);
    EXPECT_TRUE(filesIn(folder).filter(".incompatible").isEmpty());
}

TEST_F(StoreOpening, AnIncompatibleStoreIsMovedAsideWholeAndAnEmptyOneStarts)
{
    StorageLocation::ensureParentDirectory(store);
    StoreFiles::create(store, QString(StoreFiles::legacyStore) + "PRAGMA user_version = 99;", StoreFiles::Log::kept);
    const LogCapture log;
    auto container = ModelContainer::open(base.path());

    TranscriptionStore history(container);
    EXPECT_TRUE(await(history.fetchAll()).empty());
    const auto aside = filesIn(folder).filter(".incompatible-");
    ASSERT_EQ(aside.size(), 1) << aside.join(' ').toStdString(); // the probe folded the log into it
    EXPECT_TRUE(aside[0].startsWith("Vocto.store.incompatible-" + QDate::currentDate().toString("yyyyMMdd")));
    EXPECT_EQ(StoreFiles::rawTexts(folder + '/' + aside[0]), QStringList{"raw"});
    EXPECT_THAT(log.text(), HasText("version 99"));
}

TEST_F(StoreOpening, AStoreDemandingAnUnknownColumnIsIncompatible)
{
    StorageLocation::ensureParentDirectory(store);
    StoreFiles::create(store, "CREATE TABLE ZSNIPPET (Z_PK INTEGER PRIMARY KEY, ZOWNER TEXT NOT NULL)");
    StoreFiles::create(StorageLocation::storeURL(base.path()) + ".incompatible-x", "");
    ModelContainer::open(base.path());
    ModelContainer::open(base.path());
    EXPECT_EQ(filesIn(folder).filter(".incompatible-").size(), 2);
}

TEST_F(StoreOpening, ADamagedStoreStopsTheStartAndIsKept)
{
    StorageLocation::ensureParentDirectory(store);
    StoreFiles::createRandom(store);
    EXPECT_THAT(failure(), HasText("Failed to initialize SQLite: " + store + ": file is not a database"));
    EXPECT_EQ(filesIn(folder), QStringList{"Vocto.store"});
    EXPECT_EQ(QFileInfo(store).size(), 4096);
}

TEST_F(StoreOpening, FailuresBeforeOpeningNameWhatFailed)
{
    StoreFiles::create(base.filePath("default.store"), StoreFiles::legacyStore);
    StorageLocation::ensureParentDirectory(store);
    StoreFiles::create(store, StoreFiles::legacyStore);
    EXPECT_EQ(failure(),
        "Failed to migrate legacy Vocto store from " + base.filePath("default.store") + " to " + store
            + ": bothStoresContainVoctoData. Please quit and relaunch Vocto.");

    QDir(folder).removeRecursively();
    QFile::remove(base.filePath("default.store"));
    files::createFile(folder);
    EXPECT_THAT(failure(), HasText("Failed to create Vocto store directory: Could not create " + folder));
}

TEST_F(StoreOpening, AStoreThatAnotherProgramLocksGivesAnErrorNamingIt)
{
    ModelContainer::open(base.path());
    Database holder(store);
    holder.execute("BEGIN EXCLUSIVE");
    EXPECT_THAT(failure(), HasText(store + ": database is locked"));
    holder.execute("ROLLBACK");
}

TEST_F(StoreOpening, AReadOnlyStoreGivesAnErrorNamingIt)
{
    ModelContainer::open(base.path());
    ASSERT_TRUE(QFile::setPermissions(store, QFile::ReadOwner));
    // Root may write whatever its mode says, but not an immutable file.
    const int file = open(QFile::encodeName(store).constData(), O_RDONLY);
    int flags = FS_IMMUTABLE_FL;
    const bool immutable = geteuid() == 0 && ioctl(file, FS_IOC_SETFLAGS, &flags) == 0;
    if (geteuid() == 0 && !immutable)
        GTEST_SKIP() << "this file system cannot make a file read-only for root";
    const auto message = failure();
    flags = 0;
    if (immutable)
        ioctl(file, FS_IOC_SETFLAGS, &flags);
    close(file);
    EXPECT_THAT(message, HasText(store + ": the file is read-only"));
    EXPECT_TRUE(StoreMigration::isVoctoStore(store));
}

TEST_F(StoreOpening, AFullDiskFailsTheSaveNamingTheStoreAndKeepsWhatWasSaved)
{
    auto container = ModelContainer::open(base.path());
    DictionaryStore dictionary(container.mainContext());
    dictionary.insert({.text = "kept"});
    const auto pages =
        container.mainContext().select([](const Statement& row) { return row.integer(0); }, "PRAGMA page_count");
    container.mainContext().execute(QString("PRAGMA max_page_count = %1").arg(pages.at(0)));

    const auto message = failureOf([&] { dictionary.insert({.text = QString(100'000, 'x')}); });
    EXPECT_THAT(message, HasText(store + ": database or disk is full"));
    EXPECT_EQ(dictionary.vocabulary(), QStringList{"kept"});
    dictionary.insert({.text = "small"}); // and the store goes on working
    EXPECT_EQ(dictionary.vocabulary().size(), 2);
}

} // namespace
} // namespace vocto
