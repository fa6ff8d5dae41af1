#include "VoctoKit/dictation/PostProcessing.h"

#include "VoctoKit/base/Log.h"
#include "VoctoKit/base/Text.h"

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

} // namespace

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

const SnippetExpander& PostProcessor::expander() const
{
    if (!m_expander || m_expander->revision != m_snippets.revision()) {
        const auto revision = m_snippets.revision();
        try {
            m_expander.emplace(revision, SnippetExpander(m_snippets.allSnapshots()));
        } catch (const std::exception& error) {
            logger.error("Failed to fetch snippets: {}", Private{messageOf(error)});
            m_expander.reset();
        }
    }
    static const SnippetExpander none({});
    return m_expander ? m_expander->value : none;
}

Task<QString> PostProcessor::process(
    QString text, std::shared_ptr<SpellCheckerService> spellChecker, Language language, SpellCheck spellCheck) const
{
    text = applyRules(text, matcher());
    if (spellCheck == SpellCheck::on)
        text = co_await spellChecker->check(text, language);
    co_return expander().apply(text);
}

} // namespace vocto
