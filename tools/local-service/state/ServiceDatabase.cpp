#include "state/ServiceDatabase.h"

#include "VoctoKit/base/Files.h"

#include <QDir>

namespace vocto::local {

namespace {

// Dates are milliseconds since 1970 in UTC. The two event logs share one layout: `first` and `second` are the text
// and replacement of a dictionary entry, or the name and content of a snippet.
constexpr const char* schema[] = {
    "CREATE TABLE IF NOT EXISTS profile (id INTEGER PRIMARY KEY CHECK (id = 1), first_name TEXT NOT NULL, "
    "last_name TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS devices (id INTEGER PRIMARY KEY AUTOINCREMENT, device_id TEXT NOT NULL UNIQUE, "
    "platform TEXT NOT NULL, last_seen_at INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS sessions (token_digest TEXT PRIMARY KEY, device INTEGER NOT NULL, "
    "expires_at INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS dictionary_events (id INTEGER PRIMARY KEY AUTOINCREMENT, op TEXT NOT NULL, "
    "record TEXT NOT NULL, first TEXT, second TEXT, recorded_at INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS dictionary_records (record TEXT PRIMARY KEY, first TEXT NOT NULL, second TEXT)",
    "CREATE TABLE IF NOT EXISTS snippet_events (id INTEGER PRIMARY KEY AUTOINCREMENT, op TEXT NOT NULL, "
    "record TEXT NOT NULL, first TEXT, second TEXT, recorded_at INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS snippet_records (record TEXT PRIMARY KEY, first TEXT NOT NULL, second TEXT)",
    "CREATE TABLE IF NOT EXISTS dictations (client_id TEXT PRIMARY KEY, word_count INTEGER NOT NULL, "
    "duration_ms INTEGER NOT NULL, recorded_at INTEGER NOT NULL, provider TEXT, speech_model TEXT, "
    "cleanup_model TEXT, transcription_ms INTEGER, cleanup_ms INTEGER, detected_language TEXT, tone TEXT)",
    "CREATE INDEX IF NOT EXISTS dictations_by_time ON dictations (recorded_at)",
    // Each pushed dictionary text is looked up among the others, which without it reads the whole table.
    "CREATE INDEX IF NOT EXISTS dictionary_records_by_first ON dictionary_records (first)",
};

} // namespace

Database openServiceDatabase(const QString& folder)
{
    files::createDirectory(folder);
    auto database = Database::openOrCreate(QDir(folder).filePath("local-service.sqlite"));
    database.transaction([&] {
        for (const auto* statement : schema)
            database.execute(statement);
        database.execute("INSERT OR IGNORE INTO profile (id, first_name, last_name) VALUES (1, '', '')");
    });
    return database;
}

} // namespace vocto::local
