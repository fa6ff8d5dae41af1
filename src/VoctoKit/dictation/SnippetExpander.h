#pragma once

#include "VoctoKit/data/SnippetStore.h"
#include "VoctoKit/dictation/FoldedText.h"
#include "VoctoKit/dictation/PatternSearch.h"

#include <unordered_map>
#include <vector>

namespace vocto {

/// Every snippet's name, in the given order (the store's: newest first), gives way to its content; letter case is
/// ignored and there is no word test. Each snippet replaces what it finds from the start of the text to its end,
/// without overlaps, in the text the snippets before it produced: inserted content is not searched again by the
/// same snippet, but a later one may match it, or match across its edge.
///
/// The text is never copied or searched once per snippet: one search over the text and over each content finds
/// every name, the text is held as pieces of itself and of contents, and only the few places where a piece meets
/// another are searched again. So an expansion costs the length of what it finds, and a dictation the length of its
/// text, however many snippets there are. Built once for a set of snippets, it serves every text until they change.
class SnippetExpander {
public:
    explicit SnippetExpander(const std::vector<Snippet>& snippets);

    QString apply(const QString& text) const;

private:
    struct Entry {
        QString content;
        FoldedText foldedContent;
        QString foldedName;
    };
    /// Where a name occurs in the content of an earlier snippet.
    struct InContent {
        int snippet;
        qsizetype start;
    };
    /// A name split between two of its units: the snippet, and how many units come before the split.
    struct Split {
        int snippet;
        qsizetype before;
    };

    class Run;

    /// The named snippets only, in their order.
    std::vector<Entry> m_entries;
    /// The names, each by the index of its entry.
    PatternSearch m_names;
    /// For each entry, where its name occurs in the contents of the entries before it.
    std::vector<std::vector<InContent>> m_inContents;
    /// For two units side by side, every name that holds them, in the entries' order: where two pieces meet, only
    /// these names can occur across the meeting.
    std::unordered_map<quint32, std::vector<Split>> m_splits;
};

} // namespace vocto
