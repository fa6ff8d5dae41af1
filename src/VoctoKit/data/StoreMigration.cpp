#include "VoctoKit/data/StoreMigration.h"

#include "VoctoKit/data/Database.h"
#include "VoctoKit/data/StorageLocation.h"

#include <sqlite3.h>

namespace vocto::StoreMigration {

namespace {

Database open(const QString& path, Database::Access access)
{
    try {
        return Database(path, access);
    } catch (const DatabaseError& error) {
        throw StoreMigrationError::sqliteOpenFailed(error.code());
    }
}

bool tableHasColumns(const Database& database, const QString& table, const QStringList& required)
{
    try {
        const auto columns = database.columnsOf(table);
        return std::ranges::all_of(required, [&](const QString& column) { return columns.contains(column); });
    } catch (const DatabaseError& error) {
        if (error.code() == SQLITE_NOTADB)
            return false;
        throw StoreMigrationError::sqliteInspectionFailed(error.code());
    }
}

bool isForeignStore(const QString& path)
{
    return !tableHasColumns(open(path, Database::Access::readOnly), "ZTRANSCRIPTION", {"ZRAWTEXT", "ZFORMATTEDTEXT"});
}

/// Folds the write-ahead log into the main file, which then holds all the data.
void switchToDeleteJournalMode(const QString& path)
{
    const auto database = open(path, Database::Access::readWrite);
    std::vector<QString> modes;
    try {
        modes = database.select([](const Statement& row) { return row.text(0); }, "PRAGMA journal_mode=DELETE");
    } catch (const DatabaseError& error) {
        throw StoreMigrationError::walCheckpointFailed(error.code());
    }
    if (modes.empty())
        throw StoreMigrationError::walCheckpointFailed(SQLITE_DONE);
    if (modes.front() != "delete")
        throw StoreMigrationError::journalModeDidNotSwitch(modes.front());
}

StoreMigrationError conflictWith(const QString& storePath)
{
    try {
        return isForeignStore(storePath) ? StoreMigrationError::targetExistsButNotVoctoStore()
                                         : StoreMigrationError::bothStoresContainVoctoData();
    } catch (const StoreMigrationError&) {
        return StoreMigrationError::targetUnreadable();
    }
}

} // namespace

StoreMigrationResult migrate(const QString& legacyPath, const QString& storePath)
{
    const bool storeExists = QFile::exists(storePath);
    if (!QFile::exists(legacyPath))
        return storeExists ? StoreMigrationResult::targetAlreadyExists : StoreMigrationResult::notFound;
    if (isForeignStore(legacyPath))
        return storeExists ? StoreMigrationResult::targetAlreadyExists : StoreMigrationResult::foreignSchema;
    if (storeExists)
        throw conflictWith(storePath);

    StorageLocation::ensureParentDirectory(storePath);
    switchToDeleteJournalMode(legacyPath);
    files::move(legacyPath, storePath);
    QFile::setPermissions(storePath, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(legacyPath + "-wal");
    QFile::remove(legacyPath + "-shm");
    return StoreMigrationResult::migrated;
}

bool isVoctoStore(const QString& path)
{
    try {
        return !isForeignStore(path);
    } catch (const StoreMigrationError&) {
        return false;
    }
}

} // namespace vocto::StoreMigration
