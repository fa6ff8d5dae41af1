#include "VoctoKit/dictation/PostProcessing.h"

#include "VoctoKit/base/Log.h"
#include "VoctoKit/base/Text.h"
#include "VoctoKit/dictation/FoldedText.h"
#include "VoctoKit/dictation/ReplacementEngine.h"

namespace vocto {

namespace {

const Logger logger{"engine"};

std::vector<ReplacementRule> loadRules(const DictionaryStore& dictionary)
{
    std::vector<ReplacementRule> rules;
    try {
        const auto entries = dictionary.replacementRules();
        for (const auto& entry : entries) {
            if (entry.replacement)
                rules.push_back({entry.text, *entry.replacement});
        }
        logger.info("[PostProcess] Loaded {} replacement rule(s) from {} entries", rules.size(), entries.size());
        if (logger.isDebugEnabled()) {
            for (const auto& rule : rules)
                logger.debug("[PostProcess]   rule: \"{}\" → \"{}\"", Private{rule.pattern}, Private{rule.replacement});
        }
    } catch (const std::exception& error) {
        logger.error("[PostProcess] fetchReplacementRules threw: {}", Private{messageOf(error)});
    }
    return rules;
}

QString applyRules(const QString& text, const std::vector<ReplacementRule>& rules)
{
    if (logger.isDebugEnabled())
        logger.debug(
            "[PostProcess] INPUT ({} chars): {}", text::characterCount(text), Private{text::prefix(text, 200)});
    auto result = rules.empty() ? text : ReplacementEngine::apply(text, rules);
    if (logger.isDebugEnabled()) {
        if (result == text)
            logger.debug("[PostProcess] AFTER DICT: (unchanged)");
        else
            logger.debug("[PostProcess] AFTER DICT: {}", Private{text::prefix(result, 200)});
    }
    return result;
}

/// Replaces every occurrence of `name`, ignoring case, from the start on; the search goes on behind each insertion.
/// None when there is no occurrence.
std::optional<QString> replaceIgnoringCase(
    const QString& text, const FoldedText& folded, const QString& name, const QString& content)
{
    const auto foldedName = FoldedText::fold(name);
    QString result;
    qsizetype copied = 0;
    bool hasReplaced = false;
    for (auto found = folded.folded().indexOf(foldedName); found >= 0;) {
        const auto end = found + foldedName.size();
        if (!folded.isOriginalPosition(found) || !folded.isOriginalPosition(end)) {
            found = folded.folded().indexOf(foldedName, found + 1);
            continue;
        }
        const auto start = folded.originalPosition(found);
        result.append(QStringView(text).sliced(copied, start - copied));
        result.append(content);
        copied = folded.originalPosition(end);
        hasReplaced = true;
        found = folded.folded().indexOf(foldedName, end);
    }
    if (!hasReplaced)
        return std::nullopt;
    result.append(QStringView(text).sliced(copied));
    return result;
}

} // namespace

QString expandSnippets(QString text, const std::vector<Snippet>& snippets)
{
    // Folding is the costly part, so a text is folded again only once a snippet has changed it.
    std::optional<FoldedText> folded;
    for (const auto& snippet : snippets) {
        if (snippet.name.isEmpty())
            continue;
        if (!folded)
            folded.emplace(text);
        if (auto replaced = replaceIgnoringCase(text, *folded, snippet.name, snippet.content)) {
            text = std::move(*replaced);
            folded.reset();
        }
    }
    return text;
}

Task<QString> PostProcessor::process(
    QString text, std::shared_ptr<SpellCheckerService> spellChecker, Language language, SpellCheck spellCheck) const
{
    text = applyRules(text, loadRules(m_dictionary));
    if (spellCheck == SpellCheck::on)
        text = co_await spellChecker->check(text, language);
    try {
        const auto snippets = m_snippets.allSnapshots();
        text = expandSnippets(std::move(text), snippets);
    } catch (const std::exception& error) {
        logger.error("Failed to fetch snippets: {}", Private{messageOf(error)});
    }
    co_return text;
}

} // namespace vocto
