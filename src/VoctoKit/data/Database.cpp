#include "VoctoKit/data/Database.h"

#include "VoctoKit/base/Files.h"
#include "VoctoKit/base/Identifiers.h"

#include <QFile>
#include <QTimeZone>

#include <sqlite3.h>

namespace vocto {

namespace {

constexpr int busyTimeoutMilliseconds = 2000;

void check(sqlite3* connection, int code)
{
    if (code != SQLITE_OK)
        throw DatabaseError(
            QFile::decodeName(sqlite3_db_filename(connection, "main")), code, sqlite3_errmsg(connection));
}

} // namespace

DatabaseError::DatabaseError(const QString& path, int code, const QString& reason)
    : Error(QString("%1: %2").arg(path, reason))
    , m_code(code)
{
}

Statement::Statement(sqlite3* connection, const QString& sql)
    : m_connection(connection)
    , m_statement(nullptr, sqlite3_finalize)
{
    sqlite3_stmt* statement = nullptr;
    check(connection, sqlite3_prepare_v2(connection, sql.toUtf8().constData(), -1, &statement, nullptr));
    m_statement.reset(statement);
}

bool Statement::step()
{
    const int code = sqlite3_step(m_statement.get());
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        check(m_connection, code);
    return code == SQLITE_ROW;
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_statement.get(), column) == SQLITE_NULL;
}

QString Statement::text(int column) const
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement.get(), column));
    return QString::fromUtf8(bytes, sqlite3_column_bytes(m_statement.get(), column));
}

std::optional<QString> Statement::optionalText(int column) const
{
    return isNull(column) ? std::nullopt : std::optional(text(column));
}

qint64 Statement::integer(int column) const
{
    return sqlite3_column_int64(m_statement.get(), column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(m_statement.get(), column);
}

QUuid Statement::uuid(int column) const
{
    return QUuid::fromString(text(column));
}

QDateTime Statement::date(int column) const
{
    return QDateTime::fromMSecsSinceEpoch(integer(column), QTimeZone::utc());
}

void Statement::bindValue(int index, const QString& value)
{
    const auto bytes = value.toUtf8();
    check(m_connection,
        sqlite3_bind_text64(m_statement.get(), index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Statement::bindValue(int index, double value)
{
    check(m_connection, sqlite3_bind_double(m_statement.get(), index, value));
}

void Statement::bindValue(int index, const QUuid& value)
{
    bindValue(index, uuidString(value));
}

void Statement::bindValue(int index, const QDateTime& value)
{
    bindInteger(index, value.toMSecsSinceEpoch());
}

void Statement::bindInteger(int index, qint64 value)
{
    check(m_connection, sqlite3_bind_int64(m_statement.get(), index, value));
}

Database::Database(const QString& path, Access access)
    : m_connection(nullptr, sqlite3_close)
{
    sqlite3* connection = nullptr;
    const int flags = access == Access::readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    const int code = sqlite3_open_v2(QFile::encodeName(path).constData(), &connection, flags, nullptr);
    m_connection.reset(connection);
    if (code != SQLITE_OK)
        throw DatabaseError(path, code, sqlite3_errstr(code));
    sqlite3_busy_timeout(connection, busyTimeoutMilliseconds);
}

Database Database::openOrCreate(const QString& path)
{
    files::createFile(path);
    Database database(path);
    // SQLite falls back to reading when it may not write, which would only show at the first save.
    if (sqlite3_db_readonly(database.m_connection.get(), "main") == 1)
        throw DatabaseError(path, SQLITE_READONLY, "the file is read-only");
    database.execute("PRAGMA journal_mode=WAL");
    // A save then survives a kill without waiting for the disk.
    database.execute("PRAGMA synchronous=NORMAL");
    return database;
}

void Database::transaction(const std::function<void()>& work)
{
    const bool outermost = sqlite3_get_autocommit(m_connection.get());
    execute(outermost ? "BEGIN IMMEDIATE" : "SAVEPOINT nested");
    try {
        work();
        execute(outermost ? "COMMIT" : "RELEASE nested");
    } catch (...) {
        // This fails only when SQLite has rolled back already, as it does on a full disk.
        sqlite3_exec(m_connection.get(), outermost ? "ROLLBACK" : "ROLLBACK TO nested; RELEASE nested", nullptr,
            nullptr, nullptr);
        throw;
    }
}

QStringList Database::columnsOf(const QString& table) const
{
    const auto names =
        select([](const Statement& row) { return row.text(0); }, "SELECT name FROM pragma_table_info(?)", table);
    return {names.begin(), names.end()};
}

qint64 Database::lastInsertedRow() const
{
    return sqlite3_last_insert_rowid(m_connection.get());
}

int Database::changedRows() const
{
    return sqlite3_changes(m_connection.get());
}

} // namespace vocto
