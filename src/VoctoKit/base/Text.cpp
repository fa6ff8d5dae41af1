#include "VoctoKit/base/Text.h"

#include "VoctoKit/base/Icu.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vocto::text {

namespace {

/// Where each character starts, then the end of the text.
std::vector<qsizetype> boundaries(const QString& text)
{
    thread_local const auto iterator = [] {
        auto status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> created(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        checkIcu(status);
        return created;
    }();
    const auto view = icuView(text);
    iterator->setText(view);
    std::vector<qsizetype> offsets;
    for (auto offset = iterator->first(); offset != icu::BreakIterator::DONE; offset = iterator->next())
        offsets.push_back(offset);
    return offsets;
}

QString trimmedOf(QStringView text, bool (*isTrimmed)(char16_t))
{
    while (!text.isEmpty() && isTrimmed(text.front().unicode()))
        text = text.sliced(1);
    while (!text.isEmpty() && isTrimmed(text.back().unicode()))
        text.chop(1);
    return text.toString();
}

} // namespace

QStringList characters(const QString& text)
{
    const auto offsets = boundaries(text);
    QStringList result;
    for (size_t index = 1; index < offsets.size(); ++index)
        result.append(text.sliced(offsets[index - 1], offsets[index] - offsets[index - 1]));
    return result;
}

qsizetype characterCount(const QString& text)
{
    return std::ssize(boundaries(text)) - 1;
}

QString prefix(const QString& text, qsizetype count)
{
    const auto offsets = boundaries(text);
    return text.first(offsets[std::clamp<qsizetype>(count, 0, std::ssize(offsets) - 1)]);
}

QString suffix(const QString& text, qsizetype count)
{
    const auto offsets = boundaries(text);
    const qsizetype last = std::ssize(offsets) - 1;
    return text.sliced(offsets[last - std::clamp<qsizetype>(count, 0, last)]);
}

QString normalized(const QString& text)
{
    auto status = U_ZERO_ERROR;
    const auto* normalizer = icu::Normalizer2::getNFCInstance(status);
    checkIcu(status);
    const auto result = normalizer->normalize(icuView(text), status);
    checkIcu(status);
    return fromIcu(result);
}

bool canonicallyEqual(const QString& first, const QString& second)
{
    return first == second || normalized(first) == normalized(second);
}

QString lowercased(const QString& text)
{
    return fromIcu(icuView(text).toLower(icu::Locale::getRoot()));
}

QString uppercased(const QString& text)
{
    return fromIcu(icuView(text).toUpper(icu::Locale::getRoot()));
}

QString folded(const QString& text)
{
    return normalized(fromIcu(icuView(text).foldCase()));
}

bool containsIgnoringCase(const QString& text, const QString& part)
{
    return folded(text).contains(folded(part));
}

QString searchKey(const QString& text)
{
    auto status = U_ZERO_ERROR;
    const auto* decomposer = icu::Normalizer2::getNFDInstance(status);
    checkIcu(status);
    const auto decomposed = decomposer->normalize(icuView(text), status);
    checkIcu(status);
    icu::UnicodeString bare;
    for (int32_t index = 0; index < decomposed.length(); index = decomposed.moveIndex32(index, 1)) {
        const auto point = decomposed.char32At(index);
        if (u_charType(point) != U_NON_SPACING_MARK)
            bare.append(point);
    }
    return normalized(fromIcu(bare.foldCase()));
}

QString trimmed(const QString& text)
{
    return trimmedOf(text, [](char16_t unit) -> bool { return u_isUWhiteSpace(unit); });
}

QString trimmedSpaces(const QString& text)
{
    return trimmedOf(text, [](char16_t unit) -> bool { return u_isblank(unit); });
}

QStringList words(const QString& text)
{
    return text.split(' ', Qt::SkipEmptyParts);
}

qsizetype wordCount(const QString& text)
{
    return words(text).size();
}

std::optional<QString> fromUtf8(const QByteArray& bytes)
{
    return bytes.isValidUtf8() ? std::optional(QString::fromUtf8(bytes)) : std::nullopt;
}

} // namespace vocto::text
