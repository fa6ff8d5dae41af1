#pragma once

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
/// rule that comes first.
namespace ReplacementEngine {

QString apply(const QString& text, const std::vector<ReplacementRule>& rules);

} // namespace ReplacementEngine

} // namespace vocto
