#include "VoctoLocal/cleanup/LLMHost.h"

#include "VoctoKit/base/Log.h"

#include <QElapsedTimer>

#include <future>

namespace vocto {

namespace {

const Logger log("llm-host");

const char* endingName(LanguageModel::Reply::Ending ending)
{
    using enum LanguageModel::Reply::Ending;
    switch (ending) {
    case endOfTurn:
        return "ended";
    case promptTooLong:
        return "did not fit the context";
    case contextFull:
        return "was cut off at the end of the context";
    case decodingFailed:
        return "was cut off by a decoding failure";
    case stopped:
        return "was stopped";
    }
    return "";
}

} // namespace

LLMHost::~LLMHost()
{
    m_stopping = true;
}

Task<std::optional<QString>> LLMHost::generate(GenerationRequest request)
{
    co_return co_await m_worker.run([this, request = std::move(request)] { return generateNow(request); });
}

Task<> LLMHost::unload()
{
    co_await m_worker.run([this] { unloadNow(); });
}

void LLMHost::unloadAndWait()
{
    auto done = std::make_shared<std::promise<void>>();
    auto unloaded = done->get_future();
    m_worker.enqueue([this, done] {
        unloadNow();
        done->set_value();
    });
    unloaded.wait();
}

void LLMHost::unloadNow()
{
    if (m_model)
        log.info("Unloaded language model {}", m_modelId);
    m_model.reset();
    m_modelId.clear();
    m_dictionaryHash.clear();
}

std::optional<QString> LLMHost::generateNow(const GenerationRequest& request)
{
    const auto reusable = m_model && request.modelId == m_modelId && request.dictionaryHash == m_dictionaryHash;
    if (!reusable && !load(request))
        return std::nullopt;
    const auto reply =
        m_model->generate(m_model->chat().requestText(request.systemPrompt, request.userText), m_stopping);
    using enum LanguageModel::Reply::Ending;
    // A prompt too long for the context gets no answer at all, which the caller treats as an empty one.
    if (reply.ending == endOfTurn || reply.ending == promptTooLong) {
        log.debug("The reply of {} tokens {}", reply.tokenCount, endingName(reply.ending));
        return reply.text;
    }
    // Half a reply would pass for a cleaned-up text that lost the rest.
    log.error("The language model's reply {} after {} tokens", endingName(reply.ending), reply.tokenCount);
    return std::nullopt;
}

bool LLMHost::load(const GenerationRequest& request)
{
    m_model.reset();
    QElapsedTimer timer;
    timer.start();
    try {
        m_model = std::make_unique<LanguageModel>(
            request.modelPath, request.maxContextTokens, ChatTemplate::forModel(request.modelId, request.systemPrompt));
    } catch (const UnusableModelFile& error) {
        log.error("Refused the language model {}: {}", request.modelId, messageOf(error));
        throw;
    } catch (const LanguageModelError& error) {
        log.error("Failed to init LLM from {}: {}", Private(request.modelPath), Private(messageOf(error)));
        return false;
    }
    m_modelId = request.modelId;
    m_dictionaryHash = request.dictionaryHash;
    log.info("Loaded language model {} with a context of {} tokens in {} ms", request.modelId, m_model->contextSize(),
        timer.elapsed());
    return true;
}

} // namespace vocto
