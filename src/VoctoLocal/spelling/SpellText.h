#pragma once

#include "VoctoKit/data/Language.h"

#include <QString>

#include <vector>

namespace vocto {

/// A run of a text: either a word to check or what lies between words. Joining the runs gives the text back.
struct TextToken {
    QString string;
    /// A run of letters (with apostrophes and inner hyphens) that holds no number.
    bool isWord = false;

    bool operator==(const TextToken&) const = default;
};

/// Splits a text into alternating word and non-word runs. "п’ять" and "будь-який" are single words; a run with a number
/// in it ("mp3", "19") is no word.
std::vector<TextToken> tokenize(const QString& text);
/// True for words that spelling must leave alone: short ones, numbers, acronyms, mixed case such as "iPhone", and
/// Latin-script words in Ukrainian or Russian text.
bool shouldSkipWord(const QString& word, Language language);
bool containsNonASCII(const QString& text);
/// The optimal string alignment distance over characters: insertions, deletions, substitutions and swaps of
/// neighbours, editing no part twice.
int editDistance(const QString& first, const QString& second);
/// The suggestion with the case pattern of the word it replaces: all capitals, capitalised or lower case.
QString transferCase(const QString& word, const QString& suggestion);

} // namespace vocto
