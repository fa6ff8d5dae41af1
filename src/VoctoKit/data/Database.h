#pragma once

#include "VoctoKit/base/Error.h"

#include <QDateTime>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vocto {

/// A failure of SQLite; the message names the file.
class DatabaseError : public Error {
public:
    DatabaseError(const QString& path, int code, const QString& reason);
    /// SQLite's primary result code.
    int code() const { return m_code; }

private:
    int m_code;
};

/// A prepared statement, and after a successful `step` its current row.
class Statement {
public:
    Statement(sqlite3* connection, const QString& sql);

    template <typename... Values>
    Statement& bind(const Values&... values)
    {
        [[maybe_unused]] int index = 0;
        (bindValue(++index, values), ...);
        return *this;
    }

    /// False when there is no further row.
    bool step();

    bool isNull(int column) const;
    QString text(int column) const;
    std::optional<QString> optionalText(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QUuid uuid(int column) const;
    QDateTime date(int column) const;

private:
    void bindValue(int index, const QString& value);
    void bindValue(int index, double value);
    void bindValue(int index, const QUuid& value);
    void bindValue(int index, const QDateTime& value);
    void bindValue(int index, std::integral auto value) { bindInteger(index, value); }
    void bindInteger(int index, qint64 value);
    /// A parameter that is left unbound is NULL.
    template <typename T>
    void bindValue(int index, const std::optional<T>& value)
    {
        if (value)
            bindValue(index, *value);
    }

    sqlite3* m_connection;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> m_statement;
};

/// One connection to an SQLite file, for one thread at a time. Failures are `DatabaseError`s.
class Database {
public:
    enum class Access { readOnly, readWrite };

    /// The file must exist; an empty one is an empty database.
    explicit Database(const QString& path, Access access = Access::readWrite);

    /// Creates the file, readable by this user only, when it is missing, and opens it with a write-ahead log.
    static Database openOrCreate(const QString& path);

    /// Runs one statement; gives the number of rows that it changed.
    int execute(const QString& sql, const auto&... values)
    {
        Statement statement(m_connection.get(), sql);
        statement.bind(values...);
        while (statement.step()) {}
        return changedRows();
    }

    /// What `read` makes of each row.
    template <typename Read>
    auto select(Read read, const QString& sql, const auto&... values) const
    {
        Statement statement(m_connection.get(), sql);
        statement.bind(values...);
        std::vector<std::invoke_result_t<Read, const Statement&>> rows;
        while (statement.step())
            rows.push_back(read(statement));
        return rows;
    }

    /// Keeps all that `work` writes, or none of it when it throws. Transactions may nest.
    void transaction(const std::function<void()>& work);

    /// None when there is no such table.
    QStringList columnsOf(const QString& table) const;
    /// The row identifier of the last row that this connection inserted.
    qint64 lastInsertedRow() const;

private:
    int changedRows() const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_connection;
};

} // namespace vocto
