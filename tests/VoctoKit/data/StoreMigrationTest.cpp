#include "VoctoKit/data/StoreMigration.h"
#include "StoreFiles.h"
#include "VoctoKit/data/StorageLocation.h"
#include "support/Testing.h"

namespace vocto {
namespace {

using enum StoreMigrationResult;

class Migration : public testing::Test {
protected:
    StoreMigrationResult migrate() { return StoreMigration::migrate(legacy, store); }
    QString failure()
    {
        return failureOf([&] { migrate(); });
    }

    QTemporaryDir base;
    QString legacy = base.filePath("default.store");
    QString store = StorageLocation::storeURL(base.path());
};

TEST_F(Migration, WithoutALegacyStoreChangesNothing)
{
    EXPECT_EQ(migrate(), notFound);
    EXPECT_FALSE(QFile::exists(QFileInfo(store).path()));
    StorageLocation::ensureParentDirectory(store);
    StorageLocation::ensureParentDirectory(store);
    StoreFiles::create(store, StoreFiles::legacyStore);
    EXPECT_EQ(migrate(), targetAlreadyExists);
}

TEST_F(Migration, LeavesAForeignLegacyFileAlone)
{
    const std::vector<std::function<void()>> foreignFiles{
        [&] { StoreFiles::createRandom(legacy); },
        [&] { StoreFiles::create(legacy, "CREATE TABLE ZOTHER (ZRAWTEXT, ZFORMATTEDTEXT)"); },
        [&] { StoreFiles::create(legacy, "CREATE TABLE ZTRANSCRIPTION (ZRAWTEXT)"); },
    };
    for (const auto& create : foreignFiles) {
        QFile::remove(legacy);
        create();
        EXPECT_EQ(migrate(), foreignSchema);
        EXPECT_TRUE(QFile::exists(legacy));
        EXPECT_FALSE(StoreMigration::isVoctoStore(legacy));
    }
    StorageLocation::ensureParentDirectory(store);
    StoreFiles::create(store, StoreFiles::legacyStore);
    EXPECT_EQ(migrate(), targetAlreadyExists);
    EXPECT_TRUE(QFile::exists(legacy));
}

TEST_F(Migration, MovesTheLegacyStoreWithAllOfItsLog)
{
    StoreFiles::create(legacy, QString(StoreFiles::legacyStore) + "INSERT INTO ZTRANSCRIPTION VALUES (2, 'b', 'B');",
        StoreFiles::Log::kept);
    ASSERT_TRUE(QFile::exists(legacy + "-wal"));
    EXPECT_TRUE(StoreMigration::isVoctoStore(legacy));

    EXPECT_EQ(migrate(), migrated);
    EXPECT_FALSE(QFile::exists(legacy));
    EXPECT_FALSE(QFile::exists(legacy + "-wal"));
    EXPECT_FALSE(QFile::exists(legacy + "-shm"));
    EXPECT_FALSE(QFile::exists(store + "-wal"));
    EXPECT_EQ(StoreFiles::rawTexts(store), (QStringList{"raw", "b"}));
}

TEST_F(Migration, LeavesALegacyStoreThatIsStillOpenWhereItIs)
{
    StoreFiles::create(legacy, StoreFiles::legacyStore, StoreFiles::Log::kept);
    const Database stillOpen(legacy); // by an earlier version that is still running
    stillOpen.select([](const Statement& row) { return row.text(0); }, "SELECT ZRAWTEXT FROM ZTRANSCRIPTION");
    EXPECT_EQ(failure(), "walCheckpointFailed(code: 5)");
    EXPECT_TRUE(QFile::exists(legacy));
    EXPECT_FALSE(QFile::exists(store));
}

TEST_F(Migration, RefusesToChooseBetweenTwoStores)
{
    StoreFiles::create(legacy, StoreFiles::legacyStore);
    StorageLocation::ensureParentDirectory(store);

    StoreFiles::create(store, StoreFiles::legacyStore);
    EXPECT_EQ(failure(), "bothStoresContainVoctoData");
    QFile::remove(store);
    StoreFiles::createRandom(store);
    EXPECT_EQ(failure(), "targetExistsButNotVoctoStore");
    QFile::remove(store);
    files::createDirectory(store);
    EXPECT_EQ(failure(), "targetUnreadable");
    EXPECT_EQ(StoreFiles::rawTexts(legacy), QStringList{"raw"});
}

TEST_F(Migration, PassesOnAFailedProbeOfTheLegacyFile)
{
    files::createDirectory(legacy);
    EXPECT_THAT(failure(), HasText("sqliteOpenFailed(code: "));
    StorageLocation::ensureParentDirectory(store);
    StoreFiles::create(store, StoreFiles::legacyStore);
    EXPECT_THAT(failure(), HasText("sqliteOpenFailed(code: "));
    EXPECT_FALSE(StoreMigration::isVoctoStore(base.filePath("missing")));
}

TEST_F(Migration, AProbeThatFindsTheLegacyStoreBusyFails)
{
    StoreFiles::create(legacy, StoreFiles::legacyStore);
    Database holder(legacy);
    holder.execute("BEGIN EXCLUSIVE");
    holder.execute("INSERT INTO ZTRANSCRIPTION VALUES (3, 'c', 'C')");
    EXPECT_EQ(failure(), "sqliteInspectionFailed(code: 5)");
    holder.execute("ROLLBACK");
}

} // namespace
} // namespace vocto
