#pragma once

#include "VoctoKit/base/Error.h"

namespace vocto {

enum class StoreMigrationResult { notFound, targetAlreadyExists, foreignSchema, migrated };

/// Its message is the case with its value, such as "sqliteOpenFailed(code: 14)".
class StoreMigrationError : public Error {
public:
    static StoreMigrationError sqliteOpenFailed(int code) { return withCode("sqliteOpenFailed", code); }
    static StoreMigrationError sqliteInspectionFailed(int code) { return withCode("sqliteInspectionFailed", code); }
    static StoreMigrationError walCheckpointFailed(int code) { return withCode("walCheckpointFailed", code); }
    static StoreMigrationError journalModeDidNotSwitch(const QString& actualMode)
    {
        return StoreMigrationError(QString("journalModeDidNotSwitch(actualMode: \"%1\")").arg(actualMode));
    }
    static StoreMigrationError targetExistsButNotVoctoStore()
    {
        return StoreMigrationError("targetExistsButNotVoctoStore");
    }
    static StoreMigrationError targetUnreadable() { return StoreMigrationError("targetUnreadable"); }
    static StoreMigrationError bothStoresContainVoctoData()
    {
        return StoreMigrationError("bothStoresContainVoctoData");
    }

private:
    using Error::Error;
    static StoreMigrationError withCode(const QString& name, int code)
    {
        return StoreMigrationError(QString("%1(code: %2)").arg(name).arg(code));
    }
};

/// The one-time move of the store that earlier versions left at the top of the data folder.
namespace StoreMigration {

StoreMigrationResult migrate(const QString& legacyPath, const QString& storePath);
bool isVoctoStore(const QString& path);

} // namespace StoreMigration

} // namespace vocto
