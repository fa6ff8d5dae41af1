#pragma once

#include <QString>

#include <vector>

namespace vocto {

/// Where a text's words begin and end, and where its characters do. A word character is a letter of any script, a
/// mark, a decimal digit or connector punctuation; combining marks and format characters belong to the character
/// before them, so no word edge falls in front of one.
class WordBoundaries {
public:
    explicit WordBoundaries(const QString& text);

    bool isWordEdge(qsizetype position) const { return m_wordEdges[position]; }
    bool isCharacterEdge(qsizetype position) const { return m_characterEdges[position]; }

private:
    std::vector<bool> m_wordEdges;
    std::vector<bool> m_characterEdges;
};

} // namespace vocto
