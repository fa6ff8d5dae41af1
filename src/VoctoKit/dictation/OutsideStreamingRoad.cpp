// The road of a dictation that a client of the outside streaming speech service recognised while the user spoke.
#include "VoctoKit/account/AuthManager.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/base/Text.h"
#include "VoctoKit/data/ResourceBundle.h"
#include "VoctoKit/dictation/DeepgramStreamer.h"
#include "VoctoKit/dictation/VoctoEngine.h"
#include "VoctoKit/service/APIClient.h"

namespace vocto {

namespace {

const Logger logger{"engine"};

} // namespace

Task<> VoctoEngine::finishOutsideStreaming(std::unique_ptr<DeepgramStreamer> streamer, double duration)
{
    const auto transcript = co_await m_lifetime.guard(streamer->finishAndGetResult());
    const auto latency = streamer->latencyMs();
    m_lastRawTranscription = transcript;
    const auto trimmed = text::trimmed(transcript);
    if (trimmed.isEmpty()) {
        co_await logOutsideTranscription(streamer->requestId(), duration, latency);
        setError(ResourceBundle::localized("No speech detected"));
        setState(VoctoState::idle);
        co_return;
    }
    const auto spellCheck = m_settings.useSpellCheck() ? SpellCheck::on : SpellCheck::off;
    const auto finalText = co_await m_lifetime.guard(
        m_postProcessor.process(trimmed, m_spellChecker, m_settings.sourceLanguage(), spellCheck));
    deliver(finalText);
    co_await m_lifetime.guard(m_delivery.record({
        .rawText = transcript,
        .finalText = finalText,
        .duration = duration,
        .road = ResultDelivery::Road::batch,
    }));
    co_await logOutsideTranscription(streamer->requestId(), duration, latency);
    logger.debug("Streaming result in {}ms: {}", latency, Private{text::prefix(finalText, 80)});
}

Task<> VoctoEngine::logOutsideTranscription(std::optional<QString> requestId, double duration, qint64 latencyMs)
{
    const auto token = m_authManager.sessionToken();
    if (!token)
        co_return;
    co_await m_lifetime.guard(APIClient(*token, m_serviceSession)
            .logTranscription("deepgram", qint64(duration * 1000), latencyMs, APIClient::TranscriptionMode::streaming,
                std::move(requestId)));
    logger.debug("Outside transcription reported");
}

} // namespace vocto
