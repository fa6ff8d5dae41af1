#pragma once

#include <QString>

#include <cstdint>
#include <vector>

struct llama_model;
struct llama_context;
struct llama_sampler;

namespace vocto::bench {

/// The engine as it comes: default model and context parameters, one batch for the prompt, the same sampler chain
/// and threads as the host, and a plain token loop of a fixed length. What the cleanup's generation is measured
/// against.
class BareLlama {
public:
    BareLlama(const QString& modelPath, int contextSize, int threads);
    ~BareLlama();
    BareLlama(const BareLlama&) = delete;
    BareLlama& operator=(const BareLlama&) = delete;

    /// The tokens of a text, control tokens read.
    std::vector<std::int32_t> tokenize(const QString& text, bool addStart) const;
    /// Decodes the prompt in a cleared context and samples `replyTokens` tokens, whatever they are.
    void generate(const std::vector<std::int32_t>& prompt, int replyTokens);
    void setThreads(int threads);

private:
    llama_model* m_model;
    llama_context* m_context;
    llama_sampler* m_sampler;
};

} // namespace vocto::bench
