#pragma once

#include <QString>

#include <unordered_map>
#include <vector>

namespace vocto {

/// Finds every occurrence of many patterns in one pass over a text, overlapping ones included, so that a thousand
/// dictionary rules cost about as much as one.
class PatternSearch {
public:
    struct Occurrence {
        int pattern; ///< the index in the order of `add`
        qsizetype start;
        qsizetype end;
    };

    void add(const QString& pattern);
    std::vector<Occurrence> findAll(const QString& text);

private:
    struct Node {
        int failure = 0;
        /// The nearest node along the failure links at which a pattern ends; -1 when none.
        int nextOutput = -1;
        std::vector<int> patterns;
    };

    int child(int node, char16_t unit) const;
    void link();

    std::vector<Node> m_nodes{1};
    std::unordered_map<quint64, int> m_children;
    std::vector<qsizetype> m_lengths;
    bool m_isLinked = false;
};

} // namespace vocto
