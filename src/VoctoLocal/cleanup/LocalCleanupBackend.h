#pragma once

#include "VoctoKit/dictation/CleanupBackend.h"
#include "VoctoLocal/cleanup/LLMHost.h"

namespace vocto {

class LocalConfigService;
class ModelManager;

/// Cleans up a dictation, or rewrites it in a tone, with the active cleanup model on this machine. A reply reaches
/// the user only when it keeps what was said: whatever goes wrong gives back the dictation itself, trimmed, and
/// nothing is thrown.
class LocalCleanupBackend final : public CleanupBackend {
public:
    /// Every stage of one reduced run, for inspecting the pipeline.
    struct CleanupDiagnostic {
        QString input;
        std::optional<QString> activeModelId;
        QString systemPrompt;
        std::optional<QString> rawLLMOutput;
        std::optional<QString> sanitizedOutput;
        QString finalOutput;
        /// None on success.
        std::optional<QString> fallbackReason;
        qint64 latencyMs = 0;
    };

    /// A model file that the engine refuses is removed from `models`.
    LocalCleanupBackend(ModelManager& models, const LocalConfigService& config);

    Task<QString> cleanup(QString text, std::optional<CleanupContext> context) override;
    /// Frees the model's memory; the next cleanup loads it again.
    Task<> unloadModel();
    /// The same for the quit, from a thread other than the main one while the main thread waits.
    void unloadModelAndWait() { m_host.unloadAndWait(); }
    /// A cleanup or tone rewrite without the word-count and writing-system checks, that tells what each stage gave.
    Task<CleanupDiagnostic> diagnose(QString text, std::optional<QString> tone);

    /// The model of the latest cleanup that reached one.
    const std::optional<QString>& currentCleanupModelId() const { return m_currentCleanupModelId; }

private:
    /// The host's reply, guarded; none, and the model removed, when its file can never be loaded.
    Task<std::optional<QString>> generate(GenerationRequest request);

    ModelManager& m_models;
    const LocalConfigService& m_config;
    std::optional<QString> m_currentCleanupModelId;
    LLMHost m_host;
    Lifetime m_lifetime;
};

} // namespace vocto
