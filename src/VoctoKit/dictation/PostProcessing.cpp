#include "VoctoKit/dictation/PostProcessing.h"

#include "VoctoKit/base/Log.h"
#include "VoctoKit/base/Text.h"
#include "VoctoKit/dictation/FoldedText.h"

namespace vocto {

namespace {

const Logger logger{"engine"};

/// None when the store fails.
std::optional<std::vector<ReplacementRule>> loadRules(const DictionaryStore& dictionary)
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
        return std::nullopt;
    }
    return rules;
}

QString applyRules(const QString& text, const ReplacementMatcher& matcher)
{
    if (logger.isDebugEnabled())
        logger.debug(
            "[PostProcess] INPUT ({} chars): {}", text::characterCount(text), Private{text::prefix(text, 200)});
    auto result = matcher.apply(text);
    if (logger.isDebugEnabled()) {
        if (result == text)
            logger.debug("[PostProcess] AFTER DICT: (unchanged)");
        else
            logger.debug("[PostProcess] AFTER DICT: {}", Private{text::prefix(result, 200)});
    }
    return result;
}

struct Replaced {
    QString text;
    FoldedText folded;
};

/// Replaces every occurrence of `name`, ignoring case, from the start on; the search goes on behind each insertion.
/// None when there is no occurrence. The result's folding is put together from the pieces' foldings.
std::optional<Replaced> replaceIgnoringCase(
    const QString& text, const FoldedText& folded, const QString& name, const QString& content)
{
    const auto foldedName = FoldedText::fold(name);
    std::optional<Replaced> result;
    qsizetype copied = 0;
    qsizetype copiedFolded = 0;
    for (auto found = folded.folded().indexOf(foldedName); found >= 0;) {
        const auto end = found + foldedName.size();
        if (!folded.isOriginalPosition(found) || !folded.isOriginalPosition(end)) {
            found = folded.folded().indexOf(foldedName, found + 1);
            continue;
        }
        if (!result)
            result.emplace();
        const auto start = folded.originalPosition(found);
        result->text.append(QStringView(text).sliced(copied, start - copied));
        result->text.append(content);
        result->folded.append(folded, copiedFolded, found);
        result->folded.append(content);
        copied = folded.originalPosition(end);
        copiedFolded = end;
        found = folded.folded().indexOf(foldedName, end);
    }
    if (result) {
        result->text.append(QStringView(text).sliced(copied));
        result->folded.append(folded, copiedFolded, folded.folded().size());
    }
    return result;
}

} // namespace

QString expandSnippets(QString text, const std::vector<Snippet>& snippets)
{
    // Folding is the costly part: the text is folded once, and each expansion puts its folding together from the
    // pieces it keeps and the content it inserts.
    std::optional<FoldedText> folded;
    for (const auto& snippet : snippets) {
        if (snippet.name.isEmpty())
            continue;
        if (!folded)
            folded.emplace(text);
        if (auto replaced = replaceIgnoringCase(text, *folded, snippet.name, snippet.content)) {
            text = std::move(replaced->text);
            folded = std::move(replaced->folded);
        }
    }
    return text;
}

const ReplacementMatcher& PostProcessor::matcher() const
{
    if (!m_matcher || m_matcher->revision != m_dictionary.revision()) {
        const auto revision = m_dictionary.revision();
        if (auto rules = loadRules(m_dictionary))
            m_matcher.emplace(revision, ReplacementMatcher(*rules));
        else
            m_matcher.reset();
    }
    static const ReplacementMatcher none({});
    return m_matcher ? m_matcher->value : none;
}

const std::vector<Snippet>& PostProcessor::snippets() const
{
    if (!m_snippetList || m_snippetList->revision != m_snippets.revision()) {
        const auto revision = m_snippets.revision();
        try {
            m_snippetList.emplace(revision, m_snippets.allSnapshots());
        } catch (const std::exception& error) {
            logger.error("Failed to fetch snippets: {}", Private{messageOf(error)});
            m_snippetList.reset();
        }
    }
    static const std::vector<Snippet> none;
    return m_snippetList ? m_snippetList->value : none;
}

Task<QString> PostProcessor::process(
    QString text, std::shared_ptr<SpellCheckerService> spellChecker, Language language, SpellCheck spellCheck) const
{
    text = applyRules(text, matcher());
    if (spellCheck == SpellCheck::on)
        text = co_await spellChecker->check(text, language);
    co_return expandSnippets(std::move(text), snippets());
}

} // namespace vocto
