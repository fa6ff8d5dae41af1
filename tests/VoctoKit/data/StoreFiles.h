#pragma once

#include "VoctoKit/data/Database.h"

#include <QTemporaryDir>

#include <sqlite3.h>

namespace vocto {

/// Store files as earlier versions, other programs and accidents leave them.
struct StoreFiles {
    /// An SQLite file made by `sql`. With `Log::kept` its changes stay in the write-ahead log beside it.
    enum class Log { folded, kept };
    static void create(const QString& path, const QString& sql, Log log = Log::folded)
    {
        sqlite3* connection = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &connection);
        if (log == Log::kept) {
            sqlite3_exec(connection, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
            sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        char* failure = nullptr;
        const int code = sqlite3_exec(connection, sql.toUtf8().constData(), nullptr, nullptr, &failure);
        const QString message = failure ? failure : "";
        sqlite3_free(failure);
        sqlite3_close(connection);
        if (code != SQLITE_OK)
            throw Error(message);
    }

    /// The table and the two columns that mark a store of ours, with one row.
    static constexpr auto legacyStore =
        "CREATE TABLE ZTRANSCRIPTION (Z_PK INTEGER PRIMARY KEY, ZRAWTEXT VARCHAR, "
        "ZFORMATTEDTEXT VARCHAR); INSERT INTO ZTRANSCRIPTION VALUES (1, 'raw', 'Raw.');";

    static void createRandom(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(4096, '\x5a')) != 4096)
            throw Error("cannot write " + path);
    }

    static QStringList rawTexts(const QString& path)
    {
        const Database database(path, Database::Access::readOnly);
        const auto texts =
            database.select([](const Statement& row) { return row.text(0); }, "SELECT ZRAWTEXT FROM ZTRANSCRIPTION");
        return {texts.begin(), texts.end()};
    }
};

} // namespace vocto
