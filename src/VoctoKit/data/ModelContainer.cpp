#include "VoctoKit/data/ModelContainer.h"

#include "VoctoKit/base/Log.h"
#include "VoctoKit/data/StorageLocation.h"
#include "VoctoKit/data/StoreMigration.h"
#include "VoctoKit/data/StoreSchema.h"

namespace vocto {

namespace {

const Logger logger{"store"};

void prepareLocation(const QString& legacyPath, const QString& path)
{
    try {
        StoreMigration::migrate(legacyPath, path);
    } catch (const std::exception& error) {
        throw Error(QString("Failed to migrate legacy Vocto store from %1 to %2: %3. Please quit and relaunch Vocto.")
                .arg(legacyPath, path, messageOf(error)));
    }
    try {
        StorageLocation::ensureParentDirectory(path);
    } catch (const std::exception& error) {
        throw Error("Failed to create Vocto store directory: " + messageOf(error));
    }
}

QString moveAside(const QString& path)
{
    const auto dated = path + ".incompatible-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    auto aside = dated;
    for (int attempt = 2; QFile::exists(aside); ++attempt)
        aside = QString("%1-%2").arg(dated).arg(attempt);
    for (const auto* suffix : {"", "-wal", "-shm"}) {
        if (QFile::exists(path + suffix))
            files::move(path + suffix, aside + suffix);
    }
    return aside;
}

} // namespace

ModelContainer ModelContainer::open(const QString& base)
{
    const auto path = StorageLocation::storeURL(base);
    prepareLocation(base + "/default.store", path);
    QString incompatibility;
    try {
        return ModelContainer(path);
    } catch (const IncompatibleSchema& error) {
        incompatibility = messageOf(error);
    } catch (const std::exception& error) {
        throw Error("Failed to initialize SQLite: " + messageOf(error));
    }
    try {
        logger.warning("The store is incompatible ({}); it is kept as {}", incompatibility, moveAside(path));
        return ModelContainer(path);
    } catch (const std::exception& error) {
        throw Error("Failed to initialize SQLite after reset: " + messageOf(error));
    }
}

ModelContainer::ModelContainer(const QString& path)
    : m_path(path)
    , m_mainContext(Database::openOrCreate(path))
{
    upgradeSchema(m_mainContext);
}

} // namespace vocto
