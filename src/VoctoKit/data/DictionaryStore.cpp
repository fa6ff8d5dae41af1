#include "VoctoKit/data/DictionaryStore.h"

namespace vocto {

namespace {

std::vector<DictionaryEntry> fetch(const Database& context, const QString& clauses, const auto&... values)
{
    const auto read = [](const Statement& row) {
        return DictionaryEntry{row.uuid(0), row.text(1), row.optionalText(2), row.date(3)};
    };
    return context.select(
        read, "SELECT ZID, ZTEXT, ZREPLACEMENT, ZCREATEDAT FROM ZDICTIONARYENTRY " + clauses, values...);
}

} // namespace

std::vector<DictionaryEntry> DictionaryStore::allSnapshots() const
{
    return fetch(context(), "ORDER BY ZCREATEDAT DESC, rowid DESC");
}

QStringList DictionaryStore::vocabulary() const
{
    const auto texts = context().select([](const Statement& row) { return row.text(0); },
        "SELECT ZTEXT FROM ZDICTIONARYENTRY WHERE ZREPLACEMENT IS NULL ORDER BY ZCREATEDAT, rowid");
    return {texts.begin(), texts.end()};
}

std::vector<DictionaryEntry> DictionaryStore::replacementRules() const
{
    return fetch(context(), "WHERE ZREPLACEMENT IS NOT NULL ORDER BY ZCREATEDAT, rowid");
}

std::optional<DictionaryEntry> DictionaryStore::findByText(const QString& text) const
{
    const auto found = fetch(context(), "WHERE ZTEXT = ? LIMIT 1", text);
    return found.empty() ? std::nullopt : std::optional(found.front());
}

void DictionaryStore::insert(const DictionaryEntry& entry)
{
    write("INSERT INTO ZDICTIONARYENTRY (ZID, ZTEXT, ZREPLACEMENT, ZCREATEDAT) VALUES (?, ?, ?, ?)", entry.id,
        entry.text, entry.replacement, entry.createdAt);
}

void DictionaryStore::insertIfNotExists(const DictionaryEntry& entry)
{
    if (fetch(context(), "WHERE ZID = ? LIMIT 1", entry.id).empty())
        insert(entry);
}

void DictionaryStore::updateText(const QUuid& id, const QString& text)
{
    write("UPDATE ZDICTIONARYENTRY SET ZTEXT = ? WHERE ZID = ?", text, id);
}

void DictionaryStore::updateReplacement(const QUuid& id, const std::optional<QString>& replacement)
{
    write("UPDATE ZDICTIONARYENTRY SET ZREPLACEMENT = ? WHERE ZID = ?", replacement, id);
}

void DictionaryStore::deleteByID(const QUuid& id)
{
    write("DELETE FROM ZDICTIONARYENTRY WHERE ZID = ?", id);
}

void DictionaryStore::deleteAll()
{
    write("DELETE FROM ZDICTIONARYENTRY");
}

} // namespace vocto
