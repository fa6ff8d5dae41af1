#pragma once

#include <QString>

#include <vector>

namespace vocto {

/// Finds every occurrence of many patterns in one pass over a text, overlapping ones included, so that a thousand
/// dictionary rules cost about as much as one. Built once, it serves any number of texts.
class PatternSearch {
public:
    struct Occurrence {
        int pattern; ///< the index in the order of `add`
        qsizetype start;
        qsizetype end;
    };

    /// Finds nothing.
    PatternSearch() = default;
    /// Each pattern's index in `patterns` names its occurrences.
    explicit PatternSearch(const std::vector<QString>& patterns);

    std::vector<Occurrence> findAll(const QString& text) const;

private:
    struct Node {
        /// Few per node but at the root, so a short list searched in order.
        std::vector<std::pair<char16_t, int>> children;
        int failure = 0;
        /// The nearest node along the failure links at which a pattern ends; -1 when none.
        int nextOutput = -1;
        std::vector<int> patterns;
    };

    void add(const QString& pattern);
    int child(int node, char16_t unit) const;
    void link();

    std::vector<Node> m_nodes{1};
    /// The root's children by code unit, as nearly every step of a search asks there.
    std::vector<int> m_rootChildren = std::vector<int>(0x10000, -1);
    std::vector<qsizetype> m_lengths;
};

} // namespace vocto
