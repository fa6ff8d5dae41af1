#pragma once

#include <QString>

#include <optional>

class QIODevice;

namespace vocto {

/// The counts in a hunspell dictionary that hunspell sizes its tables by before it reads what they count: the word
/// count of a word list, and the entry counts of an affix file's tables. A count that the file cannot hold would
/// make hunspell reserve memory without end.
namespace SpellDictionaryFile {

enum class Kind { affix, wordList };

/// What is wrong with the file, as one phrase; none when hunspell can load it.
std::optional<QString> fault(QIODevice& file, Kind kind);

} // namespace SpellDictionaryFile

} // namespace vocto
