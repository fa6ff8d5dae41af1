#pragma once

#include <QStringList>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace vocto {

/// Makes the speech decoder prefer the words of the user's dictionary: at every step it raises the tokens that begin
/// a dictionary word, and those that continue one whose beginning was just decoded.
class DictionaryLogitsFilter {
public:
    using Tokenize = std::function<std::vector<int>(const QString&)>;

    static constexpr std::size_t mostWords = 100;
    static constexpr std::size_t mostTokens = 10;
    static constexpr float startBoost = 5.0F;
    static constexpr float continuationBoost = 4.0F;

    explicit DictionaryLogitsFilter(Tokenize tokenize);

    /// Rebuilds the tables unless the list is the one they were built from. The newest words count when there are
    /// too many: the list comes oldest first.
    void updateVocabulary(const QStringList& words);
    /// `decoded` are the tokens of the reply so far.
    void applyBoosts(std::span<float> logits, std::span<const int> decoded) const;

    int rebuildCount() const;

private:
    using Prefix = std::vector<int>;

    void rebuild(const QStringList& words);
    void add(std::span<const int> tokens);

    Tokenize m_tokenize;
    mutable std::mutex m_mutex; // the local service may update while another request decodes
    std::map<Prefix, std::unordered_map<int, float>> m_boosts;
    std::optional<std::size_t> m_fingerprint;
    int m_rebuildCount = 0;
};

} // namespace vocto
