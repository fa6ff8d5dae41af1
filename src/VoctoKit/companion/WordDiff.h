#pragma once

#include <QString>

#include <vector>

/// Which words of a text were replaced by which, as when a user corrects a dictation. A word is a run of characters
/// between spaces (U+0020); punctuation belongs to its word.
namespace vocto::WordDiff {

struct Replacement {
    QString oldWord;
    QString newWord;

    bool operator==(const Replacement&) const = default;
};

/// The replaced words in text order, leaving out words that were only added or removed. Empty when the texts differ
/// too much in length to pair their words.
std::vector<Replacement> changedWords(const QString& oldText, const QString& newText);

/// In characters from the start of `text` to its last occurrence of `word`; -1 when there is none.
qsizetype lastOccurrenceOffset(const QString& text, const QString& word);

} // namespace vocto::WordDiff
