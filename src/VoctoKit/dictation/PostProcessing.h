#pragma once

#include "VoctoKit/base/Async.h"
#include "VoctoKit/data/DictionaryStore.h"
#include "VoctoKit/data/SnippetStore.h"
#include "VoctoKit/dictation/ReplacementEngine.h"
#include "VoctoKit/dictation/SnippetExpander.h"
#include "VoctoKit/dictation/SpellCheckerService.h"

namespace vocto {

enum class SpellCheck { off, on };

/// The last changes to a dictation's text, in this order: the dictionary's replacement rules, the spell check,
/// the snippets. Rules and snippets are read again once their store has changed, so an edit counts from the next
/// dictation on, and a dictation costs the same however many there are. A store that fails is logged and counts as
/// empty, and is asked again at the next dictation.
class PostProcessor {
public:
    PostProcessor(const DictionaryStore& dictionary, const SnippetStore& snippets)
        : m_dictionary(dictionary)
        , m_snippets(snippets)
    {
    }

    /// Never fails.
    Task<QString> process(QString text, std::shared_ptr<SpellCheckerService> spellChecker, Language language,
        SpellCheck spellCheck) const;

private:
    /// What was made of a store's contents at one of its revisions.
    template <typename Value>
    struct Derived {
        quint64 revision;
        Value value;
    };

    const ReplacementMatcher& matcher() const;
    const SnippetExpander& expander() const;

    const DictionaryStore& m_dictionary;
    const SnippetStore& m_snippets;
    mutable std::optional<Derived<ReplacementMatcher>> m_matcher;
    mutable std::optional<Derived<SnippetExpander>> m_expander;
};

} // namespace vocto
