#include "VoctoLocal/spelling/SpellDictionaryFile.h"

#include <QIODevice>
#include <QSet>

namespace vocto::SpellDictionaryFile {

namespace {

/// The affix file's directives whose first argument counts the lines that follow, and the affix tables, whose
/// count is their third argument.
const QSet<QByteArray> countedTables = {
    "REP", "MAP", "BREAK", "AF", "AM", "ICONV", "OCONV", "PHONE", "COMPOUNDRULE", "CHECKCOMPOUNDPATTERN"};
const QSet<QByteArray> affixTables = {"PFX", "SFX"};

std::optional<qint64> countIn(const QByteArray& field)
{
    bool valid = false;
    const auto count = field.toLongLong(&valid);
    return valid ? std::optional(count) : std::nullopt;
}

std::optional<QString> wordListFault(QIODevice& file)
{
    const auto firstLine = QString::fromUtf8(file.readLine(256)).trimmed();
    bool valid = false;
    const auto count = firstLine.toLongLong(&valid);
    // Each word takes a line of its own.
    if (!valid || count < 1 || count > file.size())
        return QString("a word count of %1 in a file of %2 bytes").arg(firstLine.left(24)).arg(file.size());
    return std::nullopt;
}

std::optional<QString> affixFault(QIODevice& file)
{
    const auto lines = file.readAll().split('\n');
    for (const auto& line : lines) {
        const auto fields = line.simplified().split(' ');
        std::optional<qint64> count;
        if (countedTables.contains(fields.front()) && fields.size() >= 2)
            count = countIn(fields[1]);
        else if (affixTables.contains(fields.front()) && fields.size() >= 4 && (fields[2] == "Y" || fields[2] == "N"))
            count = countIn(fields[3]);
        else
            continue;
        if (count && (*count < 0 || *count > lines.size()))
            return QString("a table of %1 entries in a file of %2 lines")
                .arg(*count)
                .arg(lines.size())
                .prepend(QString::fromLatin1(fields.front()) + ": ");
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> fault(QIODevice& file, Kind kind)
{
    return kind == Kind::wordList ? wordListFault(file) : affixFault(file);
}

} // namespace vocto::SpellDictionaryFile
