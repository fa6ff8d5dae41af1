#include "VoctoKit/data/StoreSchema.h"

namespace vocto {

namespace {

/// Raise it when an older version can no longer use the store.
constexpr int schemaVersion = 1;

struct Column {
    QString name;
    QString type;
};

struct Table {
    QString name;
    std::vector<Column> columns;
};

std::vector<Table> tables()
{
    return {
        {"ZTRANSCRIPTION",
            {{"ZID", "TEXT"}, {"ZRAWTEXT", "TEXT"}, {"ZFORMATTEDTEXT", "TEXT"}, {"ZTRANSLATEDTEXT", "TEXT"},
                {"ZSOURCELANGUAGE", "TEXT"}, {"ZWASTRANSLATED", "INTEGER"}, {"ZCREATEDAT", "INTEGER"},
                {"ZRECORDINGDURATION", "REAL"}}},
        {"ZDICTIONARYENTRY", {{"ZID", "TEXT"}, {"ZTEXT", "TEXT"}, {"ZREPLACEMENT", "TEXT"}, {"ZCREATEDAT", "INTEGER"}}},
        {"ZSNIPPET",
            {{"ZID", "TEXT"}, {"ZNAME", "TEXT"}, {"ZCONTENT", "TEXT"}, {"ZLOCALONLY", "INTEGER"},
                {"ZCREATEDAT", "INTEGER"}}},
    };
}

qint64 number(const Database& database, const QString& sql, const auto&... values)
{
    return database.select([](const Statement& row) { return row.integer(0); }, sql, values...).at(0);
}

/// Our inserts would fail on a column that we don't know and that demands a value.
void refuseUnknownRequiredColumns(const Database& database, const Table& table)
{
    const auto required = database.select([](const Statement& row) { return row.text(0); },
        "SELECT name FROM pragma_table_info(?) WHERE \"notnull\" AND dflt_value IS NULL AND NOT pk", table.name);
    for (const auto& name : required) {
        if (std::ranges::find(table.columns, name, &Column::name) == table.columns.end())
            throw IncompatibleSchema(QString("%1 demands the unknown column %2").arg(table.name, name));
    }
}

/// Older rows need an identity of their own and a date; the other columns read as their defaults when they are NULL.
void fillNewColumn(Database& database, const QString& table, const QString& column)
{
    if (column == "ZCREATEDAT") {
        database.execute(QString("UPDATE %1 SET ZCREATEDAT = ?").arg(table), QDateTime::currentDateTimeUtc());
    } else if (column == "ZID") {
        const auto rows =
            database.select([](const Statement& row) { return row.integer(0); }, "SELECT rowid FROM " + table);
        for (const auto row : rows)
            database.execute(QString("UPDATE %1 SET ZID = ? WHERE rowid = ?").arg(table), QUuid::createUuid(), row);
    }
}

void upgradeTable(Database& database, const Table& table)
{
    database.execute(QString("CREATE TABLE IF NOT EXISTS %1 (Z_PK INTEGER PRIMARY KEY)").arg(table.name));
    refuseUnknownRequiredColumns(database, table);
    const auto present = database.columnsOf(table.name);
    for (const auto& column : table.columns) {
        if (present.contains(column.name, Qt::CaseInsensitive))
            continue;
        database.execute(QString("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table.name, column.name, column.type));
        fillNewColumn(database, table.name, column.name);
    }
    for (const auto* column : {"ZID", "ZCREATEDAT"})
        database.execute(QString("CREATE INDEX IF NOT EXISTS %1_%2 ON %1 (%2)").arg(table.name, column));
}

} // namespace

void upgradeSchema(Database& database)
{
    database.transaction([&] {
        const auto version = number(database, "PRAGMA user_version");
        if (version > schemaVersion)
            throw IncompatibleSchema(QString("its layout is version %1, ours is %2").arg(version).arg(schemaVersion));
        for (const auto& table : tables())
            upgradeTable(database, table);
        if (version != schemaVersion)
            database.execute(QString("PRAGMA user_version = %1").arg(schemaVersion));
    });
}

} // namespace vocto
