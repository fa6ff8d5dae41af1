#pragma once

#include "VoctoKit/base/Async.h"
#include "VoctoKit/base/SerialWorker.h"
#include "VoctoLocal/cleanup/LanguageModel.h"

#include <memory>
#include <optional>

namespace vocto {

struct GenerationRequest {
    QString modelPath;
    /// A cleanup catalog id; one that contains "gemma" speaks Gemma's turns, any other ChatML.
    QString modelId;
    QString systemPrompt;
    /// The prompt's fingerprint: a change loads the model anew.
    QString dictionaryHash;
    qint64 maxContextTokens = 0;
    QString userText;
};

/// The one language model of the on-device cleanup. It loads the model on the first request and keeps it while the
/// model id and the fingerprint stay the same; a change drops the old model before the new one loads, so that memory
/// never holds two. Loading and generating happen on the host's own thread, one request after the other: the main
/// thread never waits for the model.
class LLMHost {
public:
    LLMHost() = default;
    /// Ends a generation that runs, so that nobody waits for its end.
    ~LLMHost();
    LLMHost(const LLMHost&) = delete;
    LLMHost& operator=(const LLMHost&) = delete;

    /// The model's reply, which may be empty; none when the model could not be loaded or did not end its reply.
    /// It fails only with `UnusableModelFile`, for a model file that no later request could load either.
    Task<std::optional<QString>> generate(GenerationRequest request);
    /// Drops the model; the next request loads it again.
    Task<> unload();
    /// The same, returning once the model is gone, for a thread other than the main one while the main thread
    /// waits: the quit.
    void unloadAndWait();

private:
    /// On the worker.
    std::optional<QString> generateNow(const GenerationRequest& request);
    /// False when the model could not be loaded; throws `UnusableModelFile` when it never can be.
    bool load(const GenerationRequest& request);
    void unloadNow();

    // Touched only on the worker.
    std::unique_ptr<LanguageModel> m_model;
    QString m_modelId;
    QString m_dictionaryHash;
    std::atomic_bool m_stopping = false;
    SerialWorker m_worker;
};

} // namespace vocto
