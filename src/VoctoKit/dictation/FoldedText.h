#pragma once

#include <QString>

#include <vector>

namespace vocto {

/// A text case-folded for comparison, with the way back to the positions of the original. Folding may change the
/// length ("ß" folds to "ss"), so a position of the folded text maps back only where a character's folding begins.
class FoldedText {
public:
    /// An empty text.
    FoldedText() = default;
    explicit FoldedText(const QString& text);

    static QString fold(const QString& text) { return FoldedText(text).folded(); }

    const QString& folded() const { return m_folded; }
    /// Whether a folded position is where one original character's folding starts (or the end).
    bool isOriginalPosition(qsizetype foldedPosition) const;
    qsizetype originalPosition(qsizetype foldedPosition) const { return m_original[foldedPosition]; }

private:
    QString m_folded;
    /// For every folded position and the end: the original position of the character it came from, or -1 inside
    /// a character's folding.
    std::vector<qsizetype> m_original{0};
};

} // namespace vocto
