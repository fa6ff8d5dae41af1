#include "VoctoKit/dictation/StreamingRoad.h"

#include "VoctoKit/base/Log.h"
#include "VoctoKit/base/Text.h"
#include "VoctoKit/service/VoctoError.h"
#include "VoctoKit/service/VoctoWebSocket.h"

namespace vocto {

namespace {

const Logger logger{"engine"};

constexpr auto sendLimit = 1s;

const char* describe(StreamingSession::Delivery delivery)
{
    switch (delivery) {
    case StreamingSession::Delivery::chunkLost:
        return "a chunk could not be sent";
    case StreamingSession::Delivery::late:
        return "the queued chunks were not sent in time";
    case StreamingSession::Delivery::reconnected:
        return "the socket reconnected during the session";
    case StreamingSession::Delivery::complete:
        break;
    }
    return "";
}

} // namespace

Task<StreamingOutcome> finishStreaming(std::shared_ptr<StreamingSession> session, double duration)
{
    const auto delivery = co_await session->finish(sendLimit);
    const auto durationMs = qint64(duration * 1000);
    logger.info("[Streaming] audio_end session={} duration={}ms chunks_total={} bytes_total={}", session->id(),
        durationMs, session->chunksSent(), session->bytesSent());
    if (delivery != StreamingSession::Delivery::complete) {
        // The service would transcribe part of the audio: the whole recording is the sounder source.
        logger.error("[Streaming] {} — falling back to HTTP batch", describe(delivery));
        co_return StreamingOutcome{};
    }
    try {
        auto result = co_await session->socket().endStream(session->id(), durationMs);
        const auto latency = session->age().count();
        logger.info("[Streaming] result in {}ms text_len={} raw_len={} provider={}", latency,
            text::characterCount(result.text), text::characterCount(result.rawText), result.provider);
        co_return StreamingOutcome{StreamingOutcome::Kind::transcribed, std::move(result), {}};
    } catch (const VoctoError& error) {
        if (error.kind() == VoctoError::Case::noSpeechDetected) {
            logger.info("[Streaming] server returned no_speech — not retrying as batch");
            co_return StreamingOutcome{StreamingOutcome::Kind::noSpeech, {}, {}};
        }
        if (VoctoWebSocket::isAnswerTimeout(error)) {
            logger.error("[Streaming] {} — the service may still be at work on it, so it is not sent again", error);
            co_return StreamingOutcome{StreamingOutcome::Kind::failed, {}, messageOf(error)};
        }
        logger.error("[Streaming] endStream transport failure: {} — falling back to HTTP batch", error);
    } catch (const std::exception& error) {
        logger.error("[Streaming] endStream transport failure: {} — falling back to HTTP batch", error);
    }
    co_return StreamingOutcome{};
}

} // namespace vocto
