#include "VoctoKit/companion/WordDiff.h"

#include "VoctoKit/base/Text.h"

#include <QSet>

#include <algorithm>

namespace vocto::WordDiff {

namespace {

/// Composed, so that canonically equal words compare equal.
QStringList comparable(const QStringList& words)
{
    QStringList result;
    for (const auto& word : words)
        result.append(text::normalized(word));
    return result;
}

QSet<QString> characterSet(const QString& text)
{
    const auto characters = text::characters(text);
    return {characters.begin(), characters.end()};
}

/// At least half of the longer word's length in letters that both have, ignoring case.
bool areSimilar(const QString& first, const QString& second)
{
    const auto lowerFirst = text::lowercased(first);
    const auto lowerSecond = text::lowercased(second);
    const auto shared = characterSet(lowerFirst).intersect(characterSet(lowerSecond)).size();
    const auto length = std::max(text::characterCount(lowerFirst), text::characterCount(lowerSecond));
    return length > 0 && static_cast<double>(shared) / static_cast<double>(length) >= 0.5;
}

/// Walks a longest common subsequence back from the end; where it could go either way, a similar pair counts as a
/// replacement.
std::vector<Replacement> alignChangedWords(const QStringList& oldWords, const QStringList& newWords)
{
    const auto a = comparable(oldWords);
    const auto b = comparable(newWords);
    const auto n = a.size();
    const auto m = b.size();
    if (n == 0 || m == 0)
        return {};
    std::vector<int> table(static_cast<size_t>((n + 1) * (m + 1)), 0);
    const auto at = [&](qsizetype i, qsizetype j) -> int& { return table[static_cast<size_t>(i * (m + 1) + j)]; };
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j)
            at(i, j) = a[i - 1] == b[j - 1] ? at(i - 1, j - 1) + 1 : std::max(at(i - 1, j), at(i, j - 1));
    }

    std::vector<Replacement> replacements;
    for (auto i = n, j = m; i > 0 && j > 0;) {
        if (a[i - 1] == b[j - 1]) {
            --i;
            --j;
        } else if (at(i - 1, j) > at(i, j - 1)) {
            --i;
        } else if (at(i, j - 1) == at(i - 1, j) && areSimilar(oldWords[i - 1], newWords[j - 1])) {
            replacements.push_back({oldWords[--i], newWords[--j]});
        } else {
            --j; // added, or too unlike the old word to replace it
        }
    }
    std::ranges::reverse(replacements);
    return replacements;
}

} // namespace

std::vector<Replacement> changedWords(const QString& oldText, const QString& newText)
{
    const auto oldWords = text::words(oldText);
    const auto newWords = text::words(newText);
    const auto count = oldWords.size();
    const auto difference = std::abs(count - newWords.size());
    if ((count < 3 && difference > 1) || (count >= 3 && difference > count / 3))
        return {};
    if (count != newWords.size())
        return alignChangedWords(oldWords, newWords);

    std::vector<Replacement> replacements;
    for (qsizetype index = 0; index < count; ++index) {
        if (!text::canonicallyEqual(oldWords[index], newWords[index]))
            replacements.push_back({oldWords[index], newWords[index]});
    }
    return replacements;
}

qsizetype lastOccurrenceOffset(const QString& text, const QString& word)
{
    if (word.isEmpty())
        return -1;
    const auto haystack = text::normalized(text);
    const auto needle = text::normalized(word);
    std::vector<qsizetype> starts{0};
    for (const auto& character : text::characters(haystack))
        starts.push_back(starts.back() + character.size());
    const auto characterAt = [&](qsizetype offset) -> std::optional<qsizetype> {
        const auto found = std::ranges::lower_bound(starts, offset);
        return found != starts.end() && *found == offset ? std::optional(found - starts.begin()) : std::nullopt;
    };

    // A match that starts or ends inside a character, such as a letter without its accent, does not count.
    for (auto from = haystack.size(); from >= 0;) {
        const auto found = haystack.lastIndexOf(needle, from);
        if (found < 0)
            return -1;
        if (const auto index = characterAt(found); index && characterAt(found + needle.size()))
            return *index;
        from = found - 1;
    }
    return -1;
}

} // namespace vocto::WordDiff
