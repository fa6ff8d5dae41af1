#pragma once

#include "VoctoKit/base/RawValue.h"

namespace vocto {

/// A language to dictate in or translate into.
enum class Language { automatic, ukrainian, english, german, french, spanish, polish, russian };
using Languages = std::vector<Language>;

constexpr auto rawValues(Language)
{
    return std::to_array<RawValue<Language>>({
        {Language::automatic, "auto"},
        {Language::ukrainian, "ukrainian"},
        {Language::english, "english"},
        {Language::german, "german"},
        {Language::french, "french"},
        {Language::spanish, "spanish"},
        {Language::polish, "polish"},
        {Language::russian, "russian"},
    });
}

/// The ISO 639-1 code; none for the automatic choice.
std::optional<QString> isoCode(Language language);
std::optional<Language> languageForCode(const QString& code);
/// The language's name in that language; the automatic choice's in the interface's language.
QString displayName(Language language);
/// The code of the one language that the list names besides English; empty when there is no single one.
QString primaryCode(const Languages& languages);

} // namespace vocto
