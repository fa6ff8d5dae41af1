#include "BareLlama.h"

#include <llama.h>

#include <stdexcept>

namespace vocto::bench {

namespace {

void silence(ggml_log_level /*level*/, const char* /*text*/, void* /*data*/) {}

} // namespace

BareLlama::BareLlama(const QString& modelPath, int contextSize, int threads)
{
    llama_log_set(silence, nullptr);
    llama_backend_init();
    m_model = llama_model_load_from_file(modelPath.toUtf8().constData(), llama_model_default_params());
    if (!m_model)
        throw std::runtime_error("the bare engine could not load the model");
    auto parameters = llama_context_default_params();
    parameters.n_ctx = static_cast<std::uint32_t>(contextSize);
    parameters.n_batch = static_cast<std::uint32_t>(contextSize);
    parameters.n_threads = threads;
    parameters.n_threads_batch = threads;
    m_context = llama_init_from_model(m_model, parameters);
    if (!m_context)
        throw std::runtime_error("the bare engine could not make a context");
    m_sampler = llama_sampler_chain_init(llama_sampler_chain_default_params());
    const auto vocabularySize = llama_vocab_n_tokens(llama_model_get_vocab(m_model));
    llama_sampler_chain_add(m_sampler, llama_sampler_init_penalties(vocabularySize, 64, 1.2F, 0, 0));
    llama_sampler_chain_add(m_sampler, llama_sampler_init_top_k(40));
    llama_sampler_chain_add(m_sampler, llama_sampler_init_top_p(0.95F, 1));
    llama_sampler_chain_add(m_sampler, llama_sampler_init_temp(0.8F));
    llama_sampler_chain_add(m_sampler, llama_sampler_init_dist(LLAMA_DEFAULT_SEED));
}

void BareLlama::setThreads(int threads)
{
    llama_set_n_threads(m_context, threads, threads);
}

BareLlama::~BareLlama()
{
    llama_sampler_free(m_sampler);
    llama_free(m_context);
    llama_model_free(m_model);
}

std::vector<std::int32_t> BareLlama::tokenize(const QString& text, bool addStart) const
{
    const auto bytes = text.toUtf8();
    std::vector<std::int32_t> tokens(static_cast<std::size_t>(bytes.size()) + 2);
    const auto count =
        llama_tokenize(llama_model_get_vocab(m_model), bytes.constData(), static_cast<std::int32_t>(bytes.size()),
            tokens.data(), static_cast<std::int32_t>(tokens.size()), addStart, true);
    tokens.resize(static_cast<std::size_t>(std::max(count, 0)));
    return tokens;
}

void BareLlama::generate(const std::vector<std::int32_t>& prompt, int replyTokens)
{
    llama_memory_seq_rm(llama_get_memory(m_context), -1, -1, -1);
    llama_sampler_reset(m_sampler);
    auto tokens = prompt;
    if (llama_decode(m_context, llama_batch_get_one(tokens.data(), static_cast<std::int32_t>(tokens.size()))) != 0)
        throw std::runtime_error("the bare engine could not decode the prompt");
    for (int index = 0; index < replyTokens; ++index) {
        auto token = llama_sampler_sample(m_sampler, m_context, -1);
        if (llama_decode(m_context, llama_batch_get_one(&token, 1)) != 0)
            throw std::runtime_error("the bare engine could not decode a token");
    }
}

} // namespace vocto::bench
