#include "VoctoLocal/cleanup/LocalCleanupBackend.h"

#include "VoctoKit/base/Log.h"
#include "VoctoKit/base/Text.h"
#include "VoctoLocal/cleanup/CleanupPrompt.h"
#include "VoctoLocal/cleanup/ReplyChecks.h"
#include "VoctoLocal/config/LocalConfigService.h"
#include "VoctoLocal/models/ModelManager.h"

#include <QElapsedTimer>

namespace vocto {

namespace {

const Logger log("local-cleanup");

constexpr qsizetype logExcerpt = 40;

bool isUsable(const QString& reply)
{
    return !reply.isEmpty() && !replies::isPlaceholder(reply);
}

/// The problem as the log tells it.
void logRejection(const replies::Problem& problem)
{
    std::visit(
        [](const auto& found) {
            using Found = std::decay_t<decltype(found)>;
            if constexpr (std::is_same_v<Found, replies::LengthOutOfBounds>)
                log.error("Tone rewrite length out of bounds ({} → {}), falling back to raw", found.input, found.reply);
            else if constexpr (std::is_same_v<Found, replies::ScriptsDropped>)
                log.error("Tone rewrite dropped scripts ({}), falling back to raw", found.scripts);
            else if constexpr (std::is_same_v<Found, replies::WordsMissing>)
                log.error("Cleanup missing content words: {}, falling back to raw", Private(found.sample.join(", ")));
            else
                log.error(
                    "Cleanup content word count dropped ({} → {}), falling back to raw", found.input, found.reply);
        },
        problem);
}

/// The problem as a diagnosis tells it.
QString reason(const replies::Problem& problem)
{
    return std::visit(
        [](const auto& found) -> QString {
            using Found = std::decay_t<decltype(found)>;
            if constexpr (std::is_same_v<Found, replies::LengthOutOfBounds>)
                return QString("Tone rewrite length out of bounds (%1 → %2)").arg(found.input).arg(found.reply);
            else if constexpr (std::is_same_v<Found, replies::ScriptsDropped>)
                return "Tone rewrite dropped scripts (" + found.scripts + ")";
            else if constexpr (std::is_same_v<Found, replies::WordsMissing>)
                return "Word-preservation failed — missing: " + found.sample.join(", ");
            else
                return QString("Too many content words dropped (%1 → %2)").arg(found.input).arg(found.reply);
        },
        problem);
}

} // namespace

LocalCleanupBackend::LocalCleanupBackend(ModelManager& models, const LocalConfigService& config)
    : m_models(models)
    , m_config(config)
{
}

Task<QString> LocalCleanupBackend::cleanup(QString text, std::optional<CleanupContext> context)
{
    // Copies: a configuration that arrives meanwhile does not change this run.
    const auto config = m_config.config().cleanup;
    const auto stripTags = m_config.config().sanitize.stripTags;
    const auto raw = text::trimmed(text);
    if (raw.isEmpty() || text::wordCount(raw) < config.minWords)
        co_return raw;
    const auto model = m_models.activeCleanupModel();
    if (!model) {
        log.debug("No cleanup model active, returning raw text");
        co_return raw;
    }
    m_currentCleanupModelId = model->id;
    const auto prompt = CleanupPrompt::build(config, context);
    const auto reply = co_await generate({m_models.cleanupModelURL(model->id), model->id, prompt.systemPrompt,
        prompt.fingerprint, config.maxContextTokens, raw});
    if (!reply) {
        log.error("LLM load/generate failed, returning raw text");
        co_return raw;
    }
    log.debug("Cleanup reply: {}", Private(*reply));
    const auto out = replies::sanitize(*reply, stripTags);
    if (!isUsable(out)) {
        log.error("LLM returned empty/placeholder, falling back to raw text");
        co_return raw;
    }
    auto problem = prompt.mode == CleanupPrompt::Mode::toneRewrite
        ? replies::checkToneLength(raw, out)
        : replies::checkCleanup(raw, out, config.fillerWords, config.wordDropThreshold);
    if (!problem && prompt.mode == CleanupPrompt::Mode::toneRewrite)
        problem = replies::checkToneScripts(raw, out);
    if (problem) {
        logRejection(*problem);
        co_return raw;
    }
    log.info("Cleanup: {} → {}", Private(text::prefix(raw, logExcerpt)), Private(text::prefix(out, logExcerpt)));
    co_return out;
}

Task<std::optional<QString>> LocalCleanupBackend::generate(GenerationRequest request)
{
    const auto modelId = request.modelId;
    try {
        co_return co_await m_lifetime.guard(m_host.generate(std::move(request)));
    } catch (const UnusableModelFile& error) {
        m_models.refuseCleanupModel(modelId, messageOf(error));
    }
    co_return std::nullopt;
}

Task<> LocalCleanupBackend::unloadModel()
{
    co_await m_host.unload();
}

Task<LocalCleanupBackend::CleanupDiagnostic> LocalCleanupBackend::diagnose(QString text, std::optional<QString> tone)
{
    QElapsedTimer timer;
    timer.start();
    const auto config = m_config.config().cleanup;
    const auto stripTags = m_config.config().sanitize.stripTags;
    CleanupDiagnostic result{.input = text, .finalOutput = text::trimmed(text)};
    const auto raw = result.finalOutput;
    const auto finish = [&](std::optional<QString> reason) {
        result.fallbackReason = std::move(reason);
        result.latencyMs = timer.elapsed();
        return result;
    };
    const auto model = m_models.activeCleanupModel();
    if (raw.isEmpty())
        co_return finish("Empty input");
    if (!model)
        co_return finish("No cleanup model active — activate one in Text Cleanup section");
    result.activeModelId = model->id;
    const auto toneName = tone.value_or("none");
    const auto rewrites = toneName != "none" && config.tonePrompts.contains(toneName);
    result.systemPrompt = rewrites ? config.tonePrompts.value(toneName) : config.systemPrompt;
    result.rawLLMOutput = co_await generate({m_models.cleanupModelURL(model->id), model->id, result.systemPrompt,
        CleanupPrompt::digest(toneName + "|diagnostic"), config.maxContextTokens, raw});
    if (!result.rawLLMOutput)
        co_return finish("LLM failed to load or generate (check model file integrity)");
    result.sanitizedOutput = replies::sanitize(*result.rawLLMOutput, stripTags);
    if (!isUsable(*result.sanitizedOutput))
        co_return finish("LLM returned empty/placeholder");
    const auto problem = rewrites
        ? replies::checkToneLength(raw, *result.sanitizedOutput)
        : replies::checkCleanup(raw, *result.sanitizedOutput, config.fillerWords, config.wordDropThreshold);
    if (problem)
        co_return finish(reason(*problem));
    result.finalOutput = *result.sanitizedOutput;
    co_return finish(std::nullopt);
}

} // namespace vocto
