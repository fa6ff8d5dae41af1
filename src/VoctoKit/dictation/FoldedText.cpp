#include "VoctoKit/dictation/FoldedText.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

namespace vocto {

FoldedText::FoldedText(const QString& text)
{
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    const auto length = text.size();
    // Nearly every character folds to one unit, so the folding starts as long as the text and grows only where one
    // folds to more; units are written in place, as appending them one by one costs several times the folding.
    m_folded.resize(length);
    m_original.clear();
    m_original.reserve(length + 1);
    qsizetype used = 0;
    const auto put = [&](const char16_t* from, qsizetype count) {
        if (used + count > m_folded.size())
            m_folded.resize(std::max(m_folded.size() * 2, used + count));
        std::copy_n(from, count, reinterpret_cast<char16_t*>(m_folded.data()) + used);
        used += count;
    };
    for (qsizetype position = 0; position < length;) {
        const auto start = position;
        UChar32 point = 0;
        U16_NEXT(units, position, length, point);
        if (point < 0x80) {
            const auto unit = char16_t(point >= 'A' && point <= 'Z' ? point + ('a' - 'A') : point);
            put(&unit, 1);
            m_original.push_back(start);
            continue;
        }
        std::array<char16_t, 8> folding{};
        auto status = U_ZERO_ERROR;
        const auto count = u_strFoldCase(
            folding.data(), folding.size(), units + start, int32_t(position - start), U_FOLD_CASE_DEFAULT, &status);
        if (U_FAILURE(status) || count <= 0)
            put(units + start, position - start);
        else
            put(folding.data(), count);
        m_original.push_back(start);
        m_original.resize(used, -1);
    }
    m_folded.resize(used);
    m_original.push_back(length);
}

bool FoldedText::isOriginalPosition(qsizetype foldedPosition) const
{
    return m_original[foldedPosition] >= 0;
}

} // namespace vocto
