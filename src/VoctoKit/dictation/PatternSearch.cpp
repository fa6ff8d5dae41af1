#include "VoctoKit/dictation/PatternSearch.h"

#include <deque>

namespace vocto {

PatternSearch::PatternSearch(const std::vector<QString>& patterns)
{
    for (const auto& pattern : patterns)
        add(pattern);
    link();
}

void PatternSearch::add(const QString& pattern)
{
    int node = 0;
    for (const auto unit : pattern) {
        auto next = child(node, unit.unicode());
        if (next < 0) {
            next = int(m_nodes.size());
            m_nodes.emplace_back();
            m_nodes[node].children.emplace_back(unit.unicode(), next);
            if (node == 0)
                m_rootChildren[unit.unicode()] = next;
        }
        node = next;
    }
    m_nodes[node].patterns.push_back(int(m_lengths.size()));
    m_lengths.push_back(pattern.size());
}

int PatternSearch::child(int node, char16_t unit) const
{
    if (node == 0)
        return m_rootChildren[unit];
    for (const auto& [label, target] : m_nodes[node].children) {
        if (label == unit)
            return target;
    }
    return -1;
}

void PatternSearch::link()
{
    // Breadth first, so that every node's failure target is linked before the node itself.
    std::deque<int> queue;
    for (const auto& [unit, target] : m_nodes[0].children) {
        m_nodes[target].failure = 0;
        queue.push_back(target);
    }
    while (!queue.empty()) {
        const auto node = queue.front();
        queue.pop_front();
        for (const auto& [unit, target] : m_nodes[node].children) {
            auto fallback = m_nodes[node].failure;
            while (fallback != 0 && child(fallback, unit) < 0)
                fallback = m_nodes[fallback].failure;
            const auto next = child(fallback, unit);
            m_nodes[target].failure = next >= 0 && next != target ? next : 0;
            const auto& failure = m_nodes[m_nodes[target].failure];
            m_nodes[target].nextOutput = failure.patterns.empty() ? failure.nextOutput : m_nodes[target].failure;
            queue.push_back(target);
        }
    }
}

std::vector<PatternSearch::Occurrence> PatternSearch::findAll(const QString& text) const
{
    std::vector<Occurrence> found;
    int node = 0;
    for (qsizetype position = 0; position < text.size(); ++position) {
        const auto unit = text[position].unicode();
        while (node != 0 && child(node, unit) < 0)
            node = m_nodes[node].failure;
        node = std::max(child(node, unit), 0);
        const auto end = position + 1;
        for (auto output = m_nodes[node].patterns.empty() ? m_nodes[node].nextOutput : node; output > 0;
            output = m_nodes[output].nextOutput) {
            for (const auto pattern : m_nodes[output].patterns)
                found.push_back({pattern, end - m_lengths[pattern], end});
        }
    }
    return found;
}

} // namespace vocto
