#include "VoctoLocal/cleanup/ReplyChecks.h"

#include "VoctoKit/base/Text.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace vocto::replies {

namespace {

bool isWordPart(char32_t scalar)
{
    const auto category = QChar::category(scalar);
    return QChar::isLetter(scalar) || QChar::isMark(scalar) || category == QChar::Number_DecimalDigit;
}

struct Range {
    char32_t first;
    char32_t last;
};

struct ScriptRanges {
    Script script;
    std::vector<Range> ranges;
};

const std::vector<ScriptRanges>& scriptRanges()
{
    static const std::vector<ScriptRanges> table = {
        {Script::cyrillic, {{0x0400, 0x04FF}, {0x0500, 0x052F}}},
        {Script::latin, {{0x1E00, 0x1EFF}, {0x00C0, 0x024F}, {'A', 'Z'}, {'a', 'z'}}},
        {Script::greek, {{0x0370, 0x03FF}, {0x1F00, 0x1FFF}}},
        {Script::hebrew, {{0x0590, 0x05FF}}},
        {Script::arabic, {{0x0600, 0x06FF}, {0x0750, 0x077F}}},
        {Script::cjk, {{0x3040, 0x309F}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0x30A0, 0x30FF}}},
    };
    return table;
}

std::map<Script, qsizetype> scriptCounts(const QString& text)
{
    std::map<Script, qsizetype> counts;
    for (const auto& character : text::characters(text)) {
        if (const auto found = script(character))
            ++counts[*found];
    }
    return counts;
}

QSet<QString> wordSet(const QString& text)
{
    const auto words = contentWords(text);
    return {words.begin(), words.end()};
}

const char* scriptName(Script script)
{
    static constexpr std::array names{"cyrillic", "latin", "greek", "hebrew", "arabic", "cjk"};
    return names.at(static_cast<std::size_t>(script));
}

} // namespace

QString sanitize(QString reply, const QStringList& stripTags)
{
    static const QString open = "<think>", close = "</think>";
    for (auto start = reply.indexOf(open); start >= 0; start = reply.indexOf(open)) {
        const auto end = reply.indexOf(close, start + open.size());
        if (end < 0)
            break;
        reply.remove(start, end + close.size() - start);
    }
    for (const auto& tag : stripTags) {
        if (!tag.isEmpty())
            reply.remove(tag, Qt::CaseSensitive);
    }
    return text::trimmed(reply);
}

bool isPlaceholder(const QString& reply)
{
    return std::ranges::all_of(reply, [](QChar character) { return character == '.'; });
}

QStringList contentWords(const QString& text)
{
    QString spaced;
    for (const char32_t scalar : text::lowercased(text::normalized(text)).toUcs4())
        spaced += isWordPart(scalar) ? QString::fromUcs4(&scalar, 1) : QString(' ');
    return spaced.split(' ', Qt::SkipEmptyParts);
}

std::optional<Script> script(const QString& character)
{
    const auto scalars = character.toUcs4();
    if (scalars.isEmpty() || !QChar::isLetter(scalars.first()))
        return std::nullopt;
    const auto scalar = scalars.first();
    for (const auto& [script, ranges] : scriptRanges()) {
        if (std::ranges::any_of(ranges, [&](Range range) { return scalar >= range.first && scalar <= range.last; }))
            return script;
    }
    return std::nullopt;
}

std::map<Script, qsizetype> droppedScripts(const QString& input, const QString& reply)
{
    const auto inReply = scriptCounts(reply);
    std::map<Script, qsizetype> dropped;
    for (const auto& [script, count] : scriptCounts(input)) {
        if (count >= scriptMinimum && !inReply.contains(script))
            dropped.emplace(script, count);
    }
    return dropped;
}

QString describe(const std::map<Script, qsizetype>& dropped)
{
    QStringList entries;
    for (const auto& [script, count] : dropped)
        entries << QString("%1:%2->0").arg(scriptName(script)).arg(count);
    return entries.join(", ");
}

std::optional<Problem> checkToneLength(const QString& input, const QString& reply)
{
    const auto inputLength = text::characterCount(input);
    const auto replyLength = text::characterCount(reply);
    if (inputLength > 0 && (replyLength < inputLength / 3 || replyLength > inputLength * 3))
        return LengthOutOfBounds{inputLength, replyLength};
    return std::nullopt;
}

std::optional<Problem> checkToneScripts(const QString& input, const QString& reply)
{
    const auto dropped = droppedScripts(input, reply);
    if (dropped.empty())
        return std::nullopt;
    return ScriptsDropped{describe(dropped)};
}

std::optional<Problem> checkCleanup(
    const QString& input, const QString& reply, const QStringList& fillerWords, double wordDropThreshold)
{
    QSet<QString> fillers;
    for (const auto& filler : fillerWords)
        fillers.insert(text::lowercased(text::normalized(filler)));
    const auto inputContent = wordSet(input) - fillers;
    const auto replyWords = wordSet(reply);
    auto missing = (inputContent - replyWords).values();
    if (!missing.isEmpty()) {
        missing.sort();
        return WordsMissing{missing.mid(0, missingWordsSample)};
    }
    const auto replyContent = replyWords - fillers;
    // In floating point, so that no threshold the service sends can overflow: one beyond reach fails every reply.
    const auto required = std::trunc(static_cast<double>(inputContent.size()) * wordDropThreshold);
    if (static_cast<double>(replyContent.size()) < required)
        return TooFewWords{inputContent.size(), replyContent.size()};
    return std::nullopt;
}

} // namespace vocto::replies
