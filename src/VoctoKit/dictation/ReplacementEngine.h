#pragma once

#include "VoctoKit/dictation/PatternSearch.h"

#include <QStringList>

#include <vector>

namespace vocto {

/// One dictionary entry with a replacement: the variants that recognition produces for one word, parted by "|",
/// and the form that the user wants instead.
struct ReplacementRule {
    QString pattern;
    QString replacement;

    /// The variants, trimmed of spaces and tabs, empty ones left out, in their order.
    QStringList alternatives() const;
    /// In characters; 0 without alternatives.
    qsizetype longestAlternativeLength() const;
};

/// Replaces whole-word occurrences of the rules' variants, ignoring case. Every rule matches the original text, so
/// no replacement is matched again. Where matches overlap, the rule with the longer longest variant wins, then the
/// rule that comes first. Ranking the rules and building their search is most of the work for a short text, so a
/// matcher is built once for a set of rules and applied to every text until the rules change.
class ReplacementMatcher {
public:
    explicit ReplacementMatcher(const std::vector<ReplacementRule>& rules);

    QString apply(const QString& text) const;

private:
    /// A variant's rule, by rank, and its place among that rule's variants, longest first.
    struct Variant {
        size_t rule;
        int order;
    };

    /// By rank: the rule with the longest variant first.
    std::vector<QString> m_replacements;
    /// By the index of its pattern in the search.
    std::vector<Variant> m_variants;
    PatternSearch m_search;
};

namespace ReplacementEngine {

inline QString apply(const QString& text, const std::vector<ReplacementRule>& rules)
{
    return rules.empty() ? text : ReplacementMatcher(rules).apply(text);
}

} // namespace ReplacementEngine

} // namespace vocto
