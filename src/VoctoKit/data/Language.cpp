#include "VoctoKit/data/Language.h"

#include "VoctoKit/data/ResourceBundle.h"

#include <algorithm>

namespace vocto {

namespace {

struct Names {
    const char* code;
    const char* display;
};

const Names& namesOf(Language language)
{
    static constexpr auto names = std::to_array<Names>({{nullptr, "Auto"}, {"uk", "Українська"}, {"en", "English"},
        {"de", "Deutsch"}, {"fr", "Français"}, {"es", "Español"}, {"pl", "Polski"}, {"ru", "Русский"}});
    static_assert(names.size() == rawValues(Language{}).size());
    return names.at(static_cast<size_t>(language));
}

} // namespace

std::optional<QString> isoCode(Language language)
{
    const auto* code = namesOf(language).code;
    return code ? std::optional<QString>(code) : std::nullopt;
}

std::optional<Language> languageForCode(const QString& code)
{
    for (const auto language : allCases<Language>()) {
        if (isoCode(language) == code)
            return language;
    }
    return std::nullopt;
}

QString displayName(Language language)
{
    // The languages go by their own names, which read the same in every interface; the choice of none is a word of
    // the interface.
    if (language == Language::automatic)
        return ResourceBundle::localized("Auto");
    return namesOf(language).display;
}

QString primaryCode(const Languages& languages)
{
    auto others = languages;
    std::erase(others, Language::automatic);
    std::erase(others, Language::english);
    if (others.size() == 1)
        return *isoCode(others.front());
    return languages == Languages{Language::english} ? "en" : "";
}

} // namespace vocto
