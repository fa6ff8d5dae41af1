#include "VoctoLocal/cleanup/CleanupPrompt.h"

#include "VoctoKit/base/Text.h"

#include <QCryptographicHash>
#include <QSet>

namespace vocto {

namespace {

QString englishName(Language language)
{
    switch (language) {
    case Language::automatic:
        return {};
    case Language::ukrainian:
        return "Ukrainian";
    case Language::english:
        return "English";
    case Language::german:
        return "German";
    case Language::french:
        return "French";
    case Language::spanish:
        return "Spanish";
    case Language::polish:
        return "Polish";
    case Language::russian:
        return "Russian";
    }
    return {};
}

} // namespace

CleanupPrompt CleanupPrompt::build(
    const LocalModelsConfig::CleanupConfig& config, const std::optional<CleanupContext>& context)
{
    const auto tone = context && context->tone ? *context->tone : QString("none");
    const auto language = context ? context->language : Language::automatic;
    const auto hints = context ? selectHints(context->dictionaryHints) : QStringList();

    CleanupPrompt prompt;
    if (tone != "none" && config.tonePrompts.contains(tone)) {
        prompt.mode = Mode::toneRewrite;
        prompt.systemPrompt = config.tonePrompts.value(tone) + languageInstruction(language);
    } else {
        prompt.systemPrompt = config.systemPrompt;
    }
    prompt.systemPrompt += vocabularySentence(hints);
    prompt.fingerprint = digest(fingerprintText(tone, language, hints));
    return prompt;
}

QStringList CleanupPrompt::selectHints(const QStringList& hints)
{
    QStringList distinct;
    QSet<QString> seen;
    for (const auto& hint : hints) {
        if (const auto key = text::normalized(hint); !seen.contains(key)) {
            seen.insert(key);
            distinct << hint;
        }
    }
    auto selected = distinct.mid(std::max<qsizetype>(distinct.size() - hintCountLimit, 0));
    while (!selected.isEmpty() && text::characterCount(selected.join(", ")) > hintLengthLimit)
        selected.removeFirst();
    return selected;
}

QString CleanupPrompt::vocabularySentence(const QStringList& hints)
{
    if (hints.isEmpty())
        return {};
    QStringList quoted;
    for (auto hint : hints)
        quoted << '"' + hint.replace('"', "\\\"") + '"';
    return "\n\nKnown vocabulary (preserve exact spelling): " + quoted.join(", ") + ".";
}

QString CleanupPrompt::languageInstruction(Language language)
{
    const auto name = englishName(language);
    if (name.isEmpty())
        return {};
    return QString("\nINPUT LANGUAGE: %1. OUTPUT LANGUAGE: %1. The output MUST be in %1, the same language as the "
                   "input. NEVER translate to English or any other language. If the input is in %1, the output is in "
                   "%1.")
        .arg(name);
}

QString CleanupPrompt::fingerprintText(const QString& tone, Language language, const QStringList& hints)
{
    auto text = tone + '|' + rawValue(language) + '|';
    for (const auto& hint : hints)
        text += QString::number(hint.toUtf8().size()) + ':' + hint;
    return text;
}

QString CleanupPrompt::digest(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace vocto
