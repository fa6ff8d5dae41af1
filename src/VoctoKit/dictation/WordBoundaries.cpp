#include "VoctoKit/dictation/WordBoundaries.h"

#include "VoctoKit/base/Icu.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace vocto {

namespace {

bool isWordCharacter(UChar32 point)
{
    const auto category = U_GET_GC_MASK(point);
    return u_hasBinaryProperty(point, UCHAR_ALPHABETIC) || (category & (U_GC_M_MASK | U_GC_ND_MASK | U_GC_PC_MASK));
}

bool belongsToPrevious(UChar32 point)
{
    return u_hasBinaryProperty(point, UCHAR_GRAPHEME_EXTEND) || u_charType(point) == U_FORMAT_CHAR;
}

} // namespace

WordBoundaries::WordBoundaries(const QString& text)
    : m_wordEdges(text.size() + 1, false)
    , m_characterEdges(text.size() + 1, false)
{
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    const auto length = text.size();
    bool previousIsWord = false;
    for (qsizetype position = 0; position < length;) {
        const auto start = position;
        UChar32 point = 0;
        U16_NEXT(units, position, length, point);
        if (belongsToPrevious(point))
            continue;
        const auto isWord = isWordCharacter(point);
        m_wordEdges[start] = isWord != previousIsWord;
        previousIsWord = isWord;
    }
    m_wordEdges[length] = previousIsWord;

    thread_local const auto iterator = [] {
        auto status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> created(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        text::checkIcu(status);
        return created;
    }();
    const auto view = text::icuView(text);
    iterator->setText(view);
    for (auto offset = iterator->first(); offset != icu::BreakIterator::DONE; offset = iterator->next())
        m_characterEdges[offset] = true;
}

} // namespace vocto
