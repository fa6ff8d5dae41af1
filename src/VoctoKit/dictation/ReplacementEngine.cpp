#include "VoctoKit/dictation/ReplacementEngine.h"

#include "VoctoKit/base/Text.h"
#include "VoctoKit/dictation/FoldedText.h"
#include "VoctoKit/dictation/PatternSearch.h"
#include "VoctoKit/dictation/WordBoundaries.h"

#include <unicode/uchar.h>

#include <map>

namespace vocto {

namespace {

bool isSpaceOrTab(QChar unit)
{
    return unit == '\t' || u_charType(unit.unicode()) == U_SPACE_SEPARATOR;
}

QString trimmedOfSpaces(const QString& text)
{
    QStringView view(text);
    while (!view.isEmpty() && isSpaceOrTab(view.front()))
        view = view.sliced(1);
    while (!view.isEmpty() && isSpaceOrTab(view.back()))
        view.chop(1);
    return view.toString();
}

/// In characters. Below U+0300 every code unit is a character of its own, which spares most texts the break rules.
qsizetype characterLength(const QString& text)
{
    const auto isSimple = std::ranges::all_of(text, [](QChar unit) { return unit.unicode() < 0x300; });
    return isSimple ? text.size() : text::characterCount(text);
}

struct Range {
    qsizetype start;
    qsizetype end;
};

/// A variant found where both its edges are word edges. `order` ranks it among its rule's variants.
struct Candidate {
    qsizetype start;
    int order;
    qsizetype end;
};

/// A rule's matches as a left-to-right search would take them: at each start the first variant in order wins, and
/// the next search begins where that match ended.
std::vector<Range> takeInTurn(std::vector<Candidate> candidates)
{
    std::ranges::sort(candidates, [](const auto& first, const auto& second) {
        return std::tie(first.start, first.order) < std::tie(second.start, second.order);
    });
    std::vector<Range> taken;
    qsizetype searchFrom = 0;
    for (const auto& candidate : candidates) {
        if (candidate.start < searchFrom)
            continue;
        taken.push_back({candidate.start, candidate.end});
        searchFrom = candidate.end;
    }
    return taken;
}

/// Accepted matches never overlap, so ordered by start they are ordered by end too.
class Accepted {
public:
    bool overlaps(const Range& range) const
    {
        auto after = m_ranges.lower_bound(range.end);
        if (after == m_ranges.begin())
            return false;
        return std::prev(after)->second.end > range.start;
    }
    void add(const Range& range, const QString& replacement)
    {
        m_ranges.emplace(range.start, Entry{range.end, &replacement});
    }
    bool isEmpty() const { return m_ranges.empty(); }

    QString replaceIn(const QString& text) const
    {
        QString result;
        result.reserve(text.size());
        qsizetype copied = 0;
        for (const auto& [start, entry] : m_ranges) {
            result.append(QStringView(text).sliced(copied, start - copied));
            result.append(*entry.replacement);
            copied = entry.end;
        }
        result.append(QStringView(text).sliced(copied));
        return result;
    }

private:
    struct Entry {
        qsizetype end;
        const QString* replacement;
    };
    std::map<qsizetype, Entry> m_ranges;
};

/// The rules with their variants, longest first, ranked by their longest variant; ties keep the rules' order.
struct Ranked {
    const ReplacementRule* rule;
    std::vector<std::pair<QString, qsizetype>> alternatives;
    qsizetype longest = 0;
};

std::vector<Ranked> rank(const std::vector<ReplacementRule>& rules)
{
    std::vector<Ranked> ranked;
    ranked.reserve(rules.size());
    for (const auto& rule : rules) {
        Ranked entry{&rule, {}, 0};
        for (auto& variant : rule.alternatives()) {
            const auto length = characterLength(variant);
            entry.longest = std::max(entry.longest, length);
            entry.alternatives.emplace_back(std::move(variant), length);
        }
        std::ranges::stable_sort(entry.alternatives, std::greater{}, &std::pair<QString, qsizetype>::second);
        ranked.push_back(std::move(entry));
    }
    std::ranges::stable_sort(ranked, std::greater{}, &Ranked::longest);
    return ranked;
}

std::vector<QString> foldedAlternatives(const std::vector<Ranked>& ranked)
{
    std::vector<QString> patterns;
    for (const auto& entry : ranked) {
        for (const auto& alternative : entry.alternatives)
            patterns.push_back(FoldedText::fold(alternative.first));
    }
    return patterns;
}

} // namespace

QStringList ReplacementRule::alternatives() const
{
    QStringList result;
    for (const auto& piece : pattern.split('|', Qt::SkipEmptyParts)) {
        if (auto variant = trimmedOfSpaces(piece); !variant.isEmpty())
            result.append(std::move(variant));
    }
    return result;
}

qsizetype ReplacementRule::longestAlternativeLength() const
{
    qsizetype longest = 0;
    for (const auto& variant : alternatives())
        longest = std::max(longest, characterLength(variant));
    return longest;
}

ReplacementMatcher::ReplacementMatcher(const std::vector<ReplacementRule>& rules)
{
    const auto ranked = rank(rules);
    m_replacements.reserve(ranked.size());
    for (size_t index = 0; index < ranked.size(); ++index) {
        m_replacements.push_back(ranked[index].rule->replacement);
        for (int order = 0; order < int(ranked[index].alternatives.size()); ++order)
            m_variants.push_back({index, order});
    }
    m_search = PatternSearch(foldedAlternatives(ranked));
}

QString ReplacementMatcher::apply(const QString& text) const
{
    if (m_replacements.empty())
        return text;
    const FoldedText folded(text);
    const WordBoundaries edges(text);
    std::vector<std::vector<Candidate>> candidates(m_replacements.size());
    for (const auto& found : m_search.findAll(folded.folded())) {
        if (!folded.isOriginalPosition(found.start) || !folded.isOriginalPosition(found.end))
            continue;
        const auto start = folded.originalPosition(found.start);
        const auto end = folded.originalPosition(found.end);
        if (edges.isWordEdge(start) && edges.isWordEdge(end))
            candidates[m_variants[found.pattern].rule].push_back({start, m_variants[found.pattern].order, end});
    }

    Accepted accepted;
    for (size_t index = 0; index < m_replacements.size(); ++index) {
        for (const auto& range : takeInTurn(std::move(candidates[index]))) {
            if (edges.isCharacterEdge(range.start) && edges.isCharacterEdge(range.end) && !accepted.overlaps(range))
                accepted.add(range, m_replacements[index]);
        }
    }
    return accepted.isEmpty() ? text : accepted.replaceIn(text);
}

} // namespace vocto
