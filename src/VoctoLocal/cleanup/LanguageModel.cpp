#include "VoctoLocal/cleanup/LanguageModel.h"

#include "VoctoLocal/Processor.h"
#include "VoctoLocal/cleanup/GGUFHeader.h"

#include "VoctoKit/base/Log.h"

#include <llama.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

namespace vocto {

namespace {

const Logger logger("llm-host");

/// The engine says why a load failed only in its log, on the loading thread.
thread_local QString engineErrors;

void collectEngineLog(ggml_log_level level, const char* text, void* /*data*/)
{
    const auto line = QString::fromUtf8(text).trimmed();
    if (line.isEmpty())
        return;
    if (level == GGML_LOG_LEVEL_ERROR)
        engineErrors += (engineErrors.isEmpty() ? "" : "; ") + line;
    logger.debug("{}", line);
}

void prepareEngine()
{
    static std::once_flag prepared;
    std::call_once(prepared, [] {
        llama_log_set(collectEngineLog, nullptr);
        llama_backend_init();
    });
}

/// The engine's errors since the last call, or `fallback` when it gave none.
QString takeEngineErrors(const QString& fallback)
{
    const auto errors = std::exchange(engineErrors, {});
    return errors.isEmpty() ? fallback : errors;
}

constexpr int repetitionLookback = 64;
constexpr float repeatPenalty = 1.2F;
constexpr int topK = 40;
constexpr float topP = 0.95F;
constexpr float temperature = 0.8F;

} // namespace

void LanguageModel::ModelDeleter::operator()(llama_model* model) const
{
    llama_model_free(model);
}

void LanguageModel::ContextDeleter::operator()(llama_context* context) const
{
    llama_free(context);
}

void LanguageModel::SamplerDeleter::operator()(llama_sampler* sampler) const
{
    llama_sampler_free(sampler);
}

LanguageModel::LanguageModel(const QString& path, qint64 maxContextTokens, ChatTemplate chat)
    : m_chat(std::move(chat))
{
    if (maxContextTokens <= 0)
        throw LanguageModelError(QString("A context of %1 tokens holds no prompt.").arg(maxContextTokens));
    if (!QFileInfo(path).isFile())
        throw LanguageModelError("There is no model file.");
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw LanguageModelError("The model file cannot be read.");
        if (const auto fault = GGUFHeader::fault(file))
            throw UnusableModelFile(QString("The file is no model that can be loaded: %1.").arg(*fault));
    }
    prepareEngine();
    engineErrors.clear();
    m_model.reset(llama_model_load_from_file(path.toUtf8().constData(), llama_model_default_params()));
    if (!m_model)
        throw LanguageModelError(takeEngineErrors("The file is no model that can be loaded."));

    const auto trained = llama_model_n_ctx_train(m_model.get());
    const auto limit = std::min<qint64>(maxContextTokens, std::numeric_limits<std::int32_t>::max());
    m_contextSize = static_cast<int>(trained > 0 ? std::min<qint64>(trained, limit) : limit);
    auto parameters = llama_context_default_params();
    parameters.n_ctx = static_cast<std::uint32_t>(m_contextSize);
    parameters.n_batch = static_cast<std::uint32_t>(m_contextSize);
    parameters.n_threads = threadCount();
    parameters.n_threads_batch = threadCount();
    m_context.reset(llama_init_from_model(m_model.get(), parameters));
    if (!m_context)
        throw LanguageModelError(takeEngineErrors("The model's context could not be made."));

    const auto* vocabulary = llama_model_get_vocab(m_model.get());
    const auto vocabularySize = llama_vocab_n_tokens(vocabulary);
    m_sampler.reset(llama_sampler_chain_init(llama_sampler_chain_default_params()));
    llama_sampler_chain_add(
        m_sampler.get(), llama_sampler_init_penalties(vocabularySize, repetitionLookback, repeatPenalty, 0, 0));
    llama_sampler_chain_add(m_sampler.get(), llama_sampler_init_top_k(topK));
    llama_sampler_chain_add(m_sampler.get(), llama_sampler_init_top_p(topP, 1));
    llama_sampler_chain_add(m_sampler.get(), llama_sampler_init_temp(temperature));
    llama_sampler_chain_add(m_sampler.get(), llama_sampler_init_dist(QRandomGenerator::global()->generate()));

    m_stopTokens = tokenize(m_chat.stopSequence(), PromptPiece::Kind::marker, false);
    for (std::int32_t token = 0; token < vocabularySize; ++token) {
        if (llama_vocab_is_eog(vocabulary, token))
            m_endTokens.push_back(token);
    }
}

LanguageModel::~LanguageModel() = default;

int LanguageModel::threadCount()
{
    constexpr int mostThreads = 6;
    return std::min(physicalCoreCount(), mostThreads);
}

LanguageModel::Tokens LanguageModel::tokenize(const Prompt& prompt) const
{
    Tokens tokens;
    for (const auto& piece : prompt) {
        const auto more = tokenize(piece.text, piece.kind, tokens.empty());
        tokens.insert(tokens.end(), more.begin(), more.end());
    }
    return tokens;
}

LanguageModel::Tokens LanguageModel::tokenize(const QString& text, PromptPiece::Kind kind, bool addStart) const
{
    const auto bytes = text.toUtf8();
    const auto* vocabulary = llama_model_get_vocab(m_model.get());
    // Control tokens are read only in the template's markers: dictated text that spells one stays text.
    const auto special = kind == PromptPiece::Kind::marker;
    Tokens tokens(static_cast<std::size_t>(bytes.size()) + 2);
    auto count = llama_tokenize(vocabulary, bytes.constData(), static_cast<std::int32_t>(bytes.size()), tokens.data(),
        static_cast<std::int32_t>(tokens.size()), addStart, special);
    if (count < 0) {
        tokens.resize(static_cast<std::size_t>(-static_cast<qint64>(count)));
        count = llama_tokenize(vocabulary, bytes.constData(), static_cast<std::int32_t>(bytes.size()), tokens.data(),
            static_cast<std::int32_t>(tokens.size()), addStart, special);
    }
    tokens.resize(static_cast<std::size_t>(std::max(count, 0)));
    return tokens;
}

QByteArray LanguageModel::piece(std::int32_t token) const
{
    const auto* vocabulary = llama_model_get_vocab(m_model.get());
    QByteArray bytes(64, Qt::Uninitialized);
    auto length =
        llama_token_to_piece(vocabulary, token, bytes.data(), static_cast<std::int32_t>(bytes.size()), 0, true);
    if (length < 0) {
        bytes.resize(-length);
        length =
            llama_token_to_piece(vocabulary, token, bytes.data(), static_cast<std::int32_t>(bytes.size()), 0, true);
    }
    bytes.resize(std::max(length, 0));
    return bytes;
}

bool LanguageModel::endsWithStop(const Tokens& reply) const
{
    return !m_stopTokens.empty() && reply.size() >= m_stopTokens.size()
        && std::equal(m_stopTokens.rbegin(), m_stopTokens.rend(), reply.rbegin());
}

void LanguageModel::clearMemory()
{
    auto* memory = llama_get_memory(m_context.get());
    if (llama_model_is_hybrid(m_model.get()) || llama_model_is_recurrent(m_model.get()))
        llama_memory_clear(memory, true);
    else
        llama_memory_seq_rm(memory, -1, -1, -1);
}

bool LanguageModel::decode(const Tokens& tokens, int position)
{
    auto batch = llama_batch_init(static_cast<std::int32_t>(tokens.size()), 0, 1);
    batch.n_tokens = static_cast<std::int32_t>(tokens.size());
    for (std::size_t index = 0; index < tokens.size(); ++index) {
        // NOLINTBEGIN(cppcoreguidelines-pro-bounds-pointer-arithmetic): the engine's batch is a set of C arrays.
        batch.token[index] = tokens[index];
        batch.pos[index] = position + static_cast<std::int32_t>(index);
        batch.n_seq_id[index] = 1;
        batch.seq_id[index][0] = 0;
        batch.logits[index] = index + 1 == tokens.size();
        // NOLINTEND(cppcoreguidelines-pro-bounds-pointer-arithmetic)
    }
    const auto status = llama_decode(m_context.get(), batch);
    llama_batch_free(batch);
    return status == 0;
}

LanguageModel::Reply LanguageModel::generate(const QString& requestText, const std::atomic_bool& stop)
{
    using enum Reply::Ending;
    clearMemory();
    const auto prompt = tokenize(m_chat.prompt(requestText));
    if (std::cmp_greater_equal(prompt.size(), m_contextSize))
        return {{}, promptTooLong, 0};
    if (!decode(prompt, 0))
        return {{}, decodingFailed, 0};
    llama_sampler_reset(m_sampler.get());

    // The pieces are bytes that may split a character: they are joined before they are read as UTF-8.
    QByteArray text;
    std::vector<qsizetype> pieceEnds;
    Tokens reply;
    auto position = static_cast<int>(prompt.size());
    const auto* vocabulary = llama_model_get_vocab(m_model.get());
    const auto finish = [&](Reply::Ending ending) {
        return Reply{QString::fromUtf8(text), ending, static_cast<int>(reply.size())};
    };
    while (position < m_contextSize) {
        if (stop)
            return finish(stopped);
        if (reply.empty()) {
            auto* logits = llama_get_logits_ith(m_context.get(), -1);
            for (const auto token : m_endTokens)
                logits[token] = -std::numeric_limits<float>::infinity(); // NOLINT(*-pointer-arithmetic)
        }
        // Sampling also tells the chain's repetition penalty about the token.
        const auto token = llama_sampler_sample(m_sampler.get(), m_context.get(), -1);
        if (llama_vocab_is_eog(vocabulary, token))
            return finish(endOfTurn);
        reply.push_back(token);
        if (endsWithStop(reply)) {
            // The stop sequence's earlier pieces are no part of the answer either.
            const auto kept = pieceEnds.size() + 1 - m_stopTokens.size();
            text.truncate(kept == 0 ? 0 : pieceEnds[kept - 1]);
            return finish(endOfTurn);
        }
        text += piece(token);
        pieceEnds.push_back(text.size());
        if (!decode({token}, position))
            return finish(decodingFailed);
        ++position;
    }
    return finish(contextFull);
}

} // namespace vocto
