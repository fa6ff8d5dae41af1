#pragma once

#include "VoctoKit/base/Async.h"
#include "VoctoKit/data/DictionaryStore.h"
#include "VoctoKit/data/SnippetStore.h"
#include "VoctoKit/dictation/SpellCheckerService.h"

namespace vocto {

enum class SpellCheck { off, on };

/// The last changes to a dictation's text, in this order: the dictionary's replacement rules, the spell check,
/// the snippets. Rules and snippets are read afresh each time, so an edit counts from the next dictation on. A store
/// that fails is logged and counts as empty.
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
    const DictionaryStore& m_dictionary;
    const SnippetStore& m_snippets;
};

/// Every snippet's name, newest snippet first, gives way to its content; letter case is ignored and there is no
/// word test. Inserted content is not searched again by the same snippet, but a later one may match it.
QString expandSnippets(QString text, const std::vector<Snippet>& snippets);

} // namespace vocto
