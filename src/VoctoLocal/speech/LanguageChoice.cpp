#include "VoctoLocal/speech/LanguageChoice.h"

#include "VoctoKit/base/Log.h"

#include <QStringList>

namespace vocto {

namespace {

const Logger logger("local-stt");

QString likeliest(const QStringList& allowed, const LanguageProbabilities& probabilities)
{
    std::optional<QString> best;
    float bestProbability = 0;
    for (const auto& code : allowed) {
        const auto found = probabilities.find(code);
        if (found != probabilities.end() && (!best || found->second > bestProbability)) {
            best = code;
            bestProbability = found->second;
        }
    }
    return best.value_or(allowed.first());
}

} // namespace

std::optional<QString> chooseLanguage(
    Language mainLanguage, const Languages& selected, const std::function<LanguageProbabilities()>& detect)
{
    if (const auto code = isoCode(mainLanguage))
        return code;
    QStringList allowed;
    for (const auto language : selected) {
        const auto code = isoCode(language);
        if (code && !allowed.contains(*code))
            allowed.append(*code);
    }
    if (allowed.isEmpty())
        return std::nullopt;
    try {
        const auto chosen = likeliest(allowed, detect());
        logger.info("Restricted lang detect: {} from {}", chosen, allowed.join(", "));
        return chosen;
    } catch (const std::exception& error) {
        logger.error("Lang detect failed: {}", error);
        return std::nullopt;
    }
}

} // namespace vocto
