#include "VoctoLocal/spelling/SpellCorrection.h"

#include "VoctoKit/base/Log.h"
#include "VoctoLocal/spelling/HunspellHandle.h"
#include "VoctoLocal/spelling/SpellText.h"

namespace vocto {
namespace {

const Logger logger("hunspell-spell-checker");

constexpr int suggestionCount = 3;
/// The runner-up must be this much farther than the best suggestion, or the choice is a guess.
constexpr int clearMargin = 2;

int distanceLimit(const QString& word)
{
    return word.toUcs4().size() >= 5 ? 2 : 1;
}

/// The replacement of a rejected word, or none when no suggestion is a safe choice.
std::optional<QString> replacement(const HunspellHandle& dictionary, const QString& word)
{
    const QStringList suggestions = dictionary.suggest(word, suggestionCount);
    if (suggestions.isEmpty())
        return std::nullopt;
    const QString lowered = word.toLower();
    const int best = editDistance(lowered, suggestions[0].toLower());
    if (best > distanceLimit(word))
        return std::nullopt;
    if (suggestions.size() > 1 && editDistance(lowered, suggestions[1].toLower()) - best < clearMargin)
        return std::nullopt;
    return transferCase(word, suggestions[0]);
}

} // namespace

QString correctWords(HunspellHandle& dictionary, const QString& text, Language language)
{
    QString result;
    result.reserve(text.size());
    for (const auto& [token, isWord] : tokenize(text)) {
        if (!isWord || shouldSkipWord(token, language) || dictionary.spell(token)
            || dictionary.spell(token.toLower())) {
            result += token;
            continue;
        }
        if (const auto replaced = replacement(dictionary, token)) {
            logger.info("Spell check: {} -> {}", Private{token}, Private{*replaced});
            result += *replaced;
        } else {
            result += token;
        }
    }
    return result;
}

} // namespace vocto
