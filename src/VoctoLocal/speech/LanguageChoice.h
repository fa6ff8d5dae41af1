#pragma once

#include "VoctoKit/data/Language.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace vocto {

/// How likely each language is, by its two-letter code.
using LanguageProbabilities = std::map<QString, float>;

/// The language to decode in: the main language when one is set, else the likeliest of the selected ones by
/// `detect`, else none, which leaves the choice to the engine. `detect` may throw; then the engine chooses too.
std::optional<QString> chooseLanguage(
    Language mainLanguage, const Languages& selected, const std::function<LanguageProbabilities()>& detect);

} // namespace vocto
