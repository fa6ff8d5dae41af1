#include "VoctoKit/data/SnippetStore.h"

namespace vocto {

namespace {

std::vector<Snippet> fetch(const Database& context, const QString& clauses, const auto&... values)
{
    const auto read = [](const Statement& row) {
        return Snippet{row.uuid(0), row.text(1), row.text(2), row.integer(3) != 0, row.date(4)};
    };
    return context.select(
        read, "SELECT ZID, ZNAME, ZCONTENT, ZLOCALONLY, ZCREATEDAT FROM ZSNIPPET " + clauses, values...);
}

} // namespace

std::vector<Snippet> SnippetStore::allSnapshots() const
{
    return fetch(context(), "ORDER BY ZCREATEDAT DESC, rowid DESC");
}

QStringList SnippetStore::snippetNames() const
{
    const auto names = context().select([](const Statement& row) { return row.text(0); },
        "SELECT ZNAME FROM ZSNIPPET WHERE ZNAME <> '' AND NOT ZLOCALONLY ORDER BY ZCREATEDAT, rowid");
    return {names.begin(), names.end()};
}

void SnippetStore::insert(const Snippet& snippet)
{
    write("INSERT INTO ZSNIPPET (ZID, ZNAME, ZCONTENT, ZLOCALONLY, ZCREATEDAT) VALUES (?, ?, ?, ?, ?)", snippet.id,
        snippet.name, snippet.content, snippet.localOnly, snippet.createdAt);
}

void SnippetStore::save(const Snippet& snippet)
{
    write("UPDATE ZSNIPPET SET ZNAME = ?, ZCONTENT = ?, ZLOCALONLY = ? WHERE ZID = ?", snippet.name, snippet.content,
        snippet.localOnly, snippet.id);
}

void SnippetStore::remove(const Snippet& snippet)
{
    write("DELETE FROM ZSNIPPET WHERE ZID = ?", snippet.id);
}

void SnippetStore::deleteAll()
{
    write("DELETE FROM ZSNIPPET");
}

void SnippetStore::insertIfNotExists(const Snippet& snippet)
{
    if (fetch(context(), "WHERE ZID = ? LIMIT 1", snippet.id).empty())
        insert(snippet);
}

void SnippetStore::update(const QUuid& id, const QString& name, const QString& content)
{
    write("UPDATE ZSNIPPET SET ZNAME = ?, ZCONTENT = ? WHERE ZID = ? AND ZLOCALONLY IS NOT TRUE", name, content, id);
}

void SnippetStore::deleteByID(const QUuid& id)
{
    write("DELETE FROM ZSNIPPET WHERE ZID = ? AND ZLOCALONLY IS NOT TRUE", id);
}

} // namespace vocto
