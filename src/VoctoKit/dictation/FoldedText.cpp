#include "VoctoKit/dictation/FoldedText.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

namespace vocto {

FoldedText::FoldedText(const QString& text)
{
    m_original.clear();
    m_folded.reserve(text.size());
    m_original.reserve(text.size() + 1);
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    const auto length = text.size();
    for (qsizetype position = 0; position < length;) {
        const auto start = position;
        UChar32 point = 0;
        U16_NEXT(units, position, length, point);
        if (point < 0x80) {
            m_folded.append(QChar(point >= 'A' && point <= 'Z' ? point + ('a' - 'A') : point));
            m_original.push_back(start);
            continue;
        }
        std::array<char16_t, 8> folding{};
        auto status = U_ZERO_ERROR;
        const auto count = u_strFoldCase(
            folding.data(), folding.size(), units + start, int32_t(position - start), U_FOLD_CASE_DEFAULT, &status);
        if (U_FAILURE(status) || count <= 0) {
            m_folded.append(QStringView(units + start, position - start));
        } else {
            m_folded.append(QStringView(folding.data(), count));
        }
        m_original.push_back(start);
        m_original.resize(m_folded.size(), -1);
    }
    m_original.push_back(length);
}

void FoldedText::append(const FoldedText& source, qsizetype foldedStart, qsizetype foldedEnd)
{
    const auto shift = m_original.back() - source.m_original[foldedStart];
    m_original.pop_back();
    m_folded.append(QStringView(source.m_folded).sliced(foldedStart, foldedEnd - foldedStart));
    for (auto position = foldedStart; position < foldedEnd; ++position) {
        const auto original = source.m_original[position];
        m_original.push_back(original < 0 ? original : original + shift);
    }
    m_original.push_back(source.m_original[foldedEnd] + shift);
}

void FoldedText::append(const QString& text)
{
    const FoldedText piece(text);
    append(piece, 0, piece.m_folded.size());
}

bool FoldedText::isOriginalPosition(qsizetype foldedPosition) const
{
    return m_original[foldedPosition] >= 0;
}

} // namespace vocto
