#include "VoctoLocal/speech/DictionaryLogitsFilter.h"

#include "VoctoKit/base/Log.h"

#include <QHash>

namespace vocto {

namespace {

const Logger logger("local-stt");

} // namespace

DictionaryLogitsFilter::DictionaryLogitsFilter(Tokenize tokenize)
    : m_tokenize(std::move(tokenize))
{
}

void DictionaryLogitsFilter::updateVocabulary(const QStringList& words)
{
    const auto fingerprint = qHashMulti(0, words.size(), words);
    const std::scoped_lock lock(m_mutex);
    if (m_fingerprint == fingerprint)
        return;
    m_fingerprint = fingerprint;
    rebuild(words);
    ++m_rebuildCount;
    logger.info("dict filter rebuilt: words={} prefixes={}", words.size(), static_cast<qsizetype>(m_boosts.size()));
}

void DictionaryLogitsFilter::rebuild(const QStringList& words)
{
    m_boosts.clear();
    const auto kept = words.mid(std::max<qsizetype>(0, words.size() - static_cast<qsizetype>(mostWords)));
    for (const auto& word : kept) {
        // Inside a sentence a word comes after a space, which the model spells as part of the word's first token.
        for (const auto& variant : {word, ' ' + word}) {
            const auto tokens = m_tokenize(variant);
            add(std::span(tokens).first(std::min(tokens.size(), mostTokens)));
        }
    }
}

void DictionaryLogitsFilter::add(std::span<const int> tokens)
{
    if (tokens.empty())
        return;
    m_boosts[{}][tokens.front()] = startBoost;
    for (std::size_t length = 1; length < tokens.size(); ++length)
        m_boosts[Prefix(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(length))][tokens[length]] =
            continuationBoost;
}

void DictionaryLogitsFilter::applyBoosts(std::span<float> logits, std::span<const int> decoded) const
{
    const std::scoped_lock lock(m_mutex);
    if (m_boosts.empty())
        return;
    const auto window = decoded.last(std::min(decoded.size(), mostTokens));
    qsizetype boosts = 0;
    bool continued = false;
    for (std::size_t length = 0; length <= window.size(); ++length) {
        const auto suffix = window.last(length);
        const auto found = m_boosts.find(Prefix(suffix.begin(), suffix.end()));
        if (found == m_boosts.end())
            continue;
        continued = continued || length > 0;
        for (const auto& [token, boost] : found->second) {
            if (token >= 0 && static_cast<std::size_t>(token) < logits.size())
                logits[static_cast<std::size_t>(token)] += boost;
            ++boosts;
        }
    }
    if (continued)
        logger.debug("dict boost: prefix_len={} total_boosts={}", static_cast<qsizetype>(window.size()), boosts);
}

int DictionaryLogitsFilter::rebuildCount() const
{
    const std::scoped_lock lock(m_mutex);
    return m_rebuildCount;
}

} // namespace vocto
