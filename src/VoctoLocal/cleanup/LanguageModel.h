#pragma once

#include "VoctoKit/base/Error.h"
#include "VoctoLocal/cleanup/ChatTemplate.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

struct llama_model;
struct llama_context;
struct llama_sampler;

namespace vocto {

/// A language model that could not be loaded; the message says what failed.
class LanguageModelError : public Error {
public:
    using Error::Error;
};

/// A model file whose header the engine must not be given: it would never load, whatever is tried again.
class UnusableModelFile : public LanguageModelError {
public:
    using LanguageModelError::LanguageModelError;
};

/// One loaded GGUF model with its context and sampler chain. It blocks and is not thread-safe: the host calls it
/// from its worker. Every generation starts from an empty context.
class LanguageModel {
public:
    struct Reply {
        /// Only a reply that the model ended itself is whole; any other is a piece of one.
        enum class Ending { endOfTurn, promptTooLong, contextFull, decodingFailed, stopped };

        QString text;
        Ending ending = Ending::endOfTurn;
        int tokenCount = 0;
    };

    /// The context holds at most `maxContextTokens`, prompt and reply together, and never more than the model was
    /// trained for. Throws `LanguageModelError`.
    LanguageModel(const QString& path, qint64 maxContextTokens, ChatTemplate chat);
    ~LanguageModel();
    LanguageModel(const LanguageModel&) = delete;
    LanguageModel& operator=(const LanguageModel&) = delete;

    const ChatTemplate& chat() const { return m_chat; }
    int contextSize() const { return m_contextSize; }

    using Tokens = std::vector<std::int32_t>;

    /// One user turn and the model's answer to it. `stop` ends it between two tokens.
    Reply generate(const QString& requestText, const std::atomic_bool& stop);
    /// The prompt's tokens, the start token first where the model wants one.
    Tokens tokenize(const Prompt& prompt) const;

    /// Every physical core up to six: generation is bound by memory bandwidth, and more threads only wait on each
    /// other (on 15 cores, all of them were the slowest setting and two to six the fastest).
    static int threadCount();

private:
    Tokens tokenize(const QString& text, PromptPiece::Kind kind, bool addStart) const;
    QByteArray piece(std::int32_t token) const;
    bool endsWithStop(const Tokens& reply) const;
    void clearMemory();
    bool decode(const Tokens& tokens, int position);

    struct ModelDeleter {
        void operator()(llama_model* model) const;
    };
    struct ContextDeleter {
        void operator()(llama_context* context) const;
    };
    struct SamplerDeleter {
        void operator()(llama_sampler* sampler) const;
    };

    ChatTemplate m_chat;
    int m_contextSize = 0;
    std::unique_ptr<llama_model, ModelDeleter> m_model;
    std::unique_ptr<llama_context, ContextDeleter> m_context;
    std::unique_ptr<llama_sampler, SamplerDeleter> m_sampler;
    Tokens m_stopTokens;
    /// The tokens that end a turn, which may not be the first of a reply.
    Tokens m_endTokens;
};

} // namespace vocto
