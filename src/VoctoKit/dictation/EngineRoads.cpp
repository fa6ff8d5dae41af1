// How the engine turns a finished recording into the delivered text: the streaming road or the batch road for the
// transcript, then the cleanup, the post-processing and the delivery, which both roads share.
#include "VoctoKit/account/AuthManager.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/base/Text.h"
#include "VoctoKit/data/ResourceBundle.h"
#include "VoctoKit/dictation/StreamingRoad.h"
#include "VoctoKit/dictation/VoctoEngine.h"
#include "VoctoKit/service/VoctoError.h"

namespace vocto {

namespace {

const Logger logger{"engine"};

} // namespace

Task<> VoctoEngine::process(
    int dictation, QByteArray audioData, double duration, std::shared_ptr<StreamingSession> session)
{
    std::optional<Transcript> transcript;
    auto road = ResultDelivery::Road::batch;
    if (session) {
        auto outcome = co_await m_lifetime.guard(finishStreaming(session, duration));
        if (outcome.kind == StreamingOutcome::Kind::noSpeech) {
            setError(ResourceBundle::localized("No speech detected"));
            setState(VoctoState::idle);
            co_return;
        }
        if (outcome.kind == StreamingOutcome::Kind::failed) {
            setError(outcome.failure);
            setState(VoctoState::idle);
            co_return;
        }
        if (outcome.kind == StreamingOutcome::Kind::transcribed) {
            transcript = Transcript{outcome.result.rawText, outcome.result.text, std::nullopt, std::nullopt};
            road = ResultDelivery::Road::streaming;
        }
    }
    if (!transcript) {
        transcript = co_await transcribeInOneGo(audioData, duration);
        if (!transcript)
            co_return;
        m_lastRawTranscription = transcript->rawText;
    }

    auto [text, cleanupMs] = co_await cleanUp(dictation, transcript->text, transcript->rawText);
    m_prefetched.reset();
    const auto spellCheck = m_settings.useSpellCheck() ? SpellCheck::on : SpellCheck::off;
    const auto finalText = co_await m_lifetime.guard(
        m_postProcessor.process(text, m_spellChecker, m_settings.sourceLanguage(), spellCheck));

    if (road == ResultDelivery::Road::streaming)
        m_lastRawTranscription = transcript->rawText;
    deliver(finalText);
    co_await m_lifetime.guard(m_delivery.record({
        .rawText = transcript->rawText,
        .finalText = finalText,
        .duration = duration,
        .road = road,
        .transcriptionMs = transcript->latencyMs,
        .detectedLanguage = transcript->detectedLanguage,
        .cleanupMs = cleanupMs,
    }));
}

Task<std::optional<Transcript>> VoctoEngine::transcribeInOneGo(QByteArray audioData, double duration)
{
    QString failure;
    bool isUnauthorized = false;
    try {
        co_return co_await m_lifetime.guard(
            m_batchRoad.transcribe(std::move(audioData), duration, m_transcriptionBackend, m_webSocket));
    } catch (const VoctoError& error) {
        isUnauthorized = error.kind() == VoctoError::Case::unauthorized;
        failure = messageOf(error);
    } catch (const std::exception& error) {
        failure = messageOf(error);
    }
    if (isUnauthorized) {
        m_authManager.clearSession();
        setError(ResourceBundle::localized("Session expired. Please sign in again."));
    } else {
        logger.error("Transcription processing failed: {}", failure);
        setError(failure);
    }
    setState(VoctoState::idle);
    co_return std::nullopt;
}

Task<std::pair<QString, std::optional<qint64>>> VoctoEngine::cleanUp(int dictation, QString text, QString rawText)
{
    if (!m_cleanupBackend || text.isEmpty() || !text::canonicallyEqual(text, rawText))
        co_return std::pair(text, std::nullopt);
    const auto prefetched = takeContext(dictation);
    const CleanupContext context{
        .ocrText = prefetched ? prefetched->ocrText : std::nullopt,
        .dictionaryHints = prefetched ? prefetched->dictionaryHints : QStringList(),
        .language = m_settings.sourceLanguage(),
        .tone = m_settings.tone(),
    };
    const auto backend = m_cleanupBackend;
    std::optional<CleanedText> cleaned;
    try {
        cleaned = co_await m_lifetime.guard(backend->cleanupWithLatency(text, context));
    } catch (const std::exception& error) {
        logger.debug("Cleanup failed, the text goes on uncleaned: {}", error);
    }
    if (!cleaned)
        co_return std::pair(text, std::nullopt);
    co_return std::pair(std::move(cleaned->text), std::optional(cleaned->latencyMs));
}

void VoctoEngine::deliver(const QString& finalText)
{
    // A dictation that arrived says that dictating works again: an earlier failure is no longer news.
    setError(std::nullopt);
    setLastResult(finalText);
    setState(VoctoState::idle);
    logger.debug("Delivered: {}", Private{text::prefix(finalText, 80)});
    if (onResult)
        onResult(finalText);
}

std::optional<CleanupContext> VoctoEngine::takeContext(int dictation)
{
    auto prefetched = std::exchange(m_prefetched, std::nullopt);
    if (!prefetched || prefetched->dictation != dictation)
        return std::nullopt;
    return std::move(prefetched->context);
}

} // namespace vocto
