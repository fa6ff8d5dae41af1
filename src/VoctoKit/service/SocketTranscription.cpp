#include "VoctoKit/service/VoctoWebSocket.h"

#include "VoctoKit/service/RecognitionTime.h"

namespace vocto {

namespace {

VoctoError socketFailure(const char* detail)
{
    return VoctoError::transcriptionFailed(0, detail);
}

} // namespace

Task<> VoctoWebSocket::startStream(StreamStartSettings settings)
{
    requireConnection();
    m_pendingStreamError.reset();
    sendText(transcribeStartMessage(settings));
    co_return;
}

Task<> VoctoWebSocket::sendAudioChunk(QByteArray chunk)
{
    requireConnection();
    sendBinary(chunk);
    co_return;
}

Task<WSTranscribeResult> VoctoWebSocket::endStream(QString sessionID, qint64 durationMs)
{
    requireConnection();
    requireFree();
    if (m_pendingStreamError) {
        const auto error = *m_pendingStreamError;
        m_pendingStreamError.reset();
        throw error;
    }
    co_return co_await awaitResult(streamTimeout + recognitionAllowance(durationMs), streamTimeoutDetail,
        audioEndMessage(sessionID, durationMs), std::nullopt);
}

Task<WSTranscribeResult> VoctoWebSocket::transcribe(QByteArray audioData, TranscribeSettings settings)
{
    requireConnection();
    requireFree();
    if (audioData.size() > maxAudioBytes)
        throw socketFailure("Audio too large for WebSocket");
    co_return co_await awaitResult(oneShotTimeout + recognitionAllowance(settings.recordingDurationMs),
        oneShotTimeoutDetail, transcribeMessage(settings), std::move(audioData));
}

bool VoctoWebSocket::isAnswerTimeout(const VoctoError& error)
{
    return error.kind() == VoctoError::Case::transcriptionFailed && error.statusCode() == 0
        && (error.detail() == streamTimeoutDetail || error.detail() == oneShotTimeoutDetail);
}

void VoctoWebSocket::requireConnection() const
{
    if (!m_socket || !m_isConnected)
        throw socketFailure("WebSocket not connected");
}

void VoctoWebSocket::requireFree() const
{
    if (m_pending)
        throw socketFailure("Transcription already in progress");
}

Task<WSTranscribeResult> VoctoWebSocket::awaitResult(
    Duration limit, QString timeoutDetail, QJsonObject message, std::optional<QByteArray> audio)
{
    m_pending.emplace();
    auto outcome = m_pending->task();
    m_pendingTimeout = m_clock.after(limit, [this, timeoutDetail] { timeOutPending(timeoutDetail); });
    try {
        sendText(message);
        if (audio)
            sendBinary(*audio);
    } catch (const std::exception&) {
        failPending(std::current_exception());
    }
    // Only the outcome is awaited: this object may be gone when it comes.
    co_return co_await std::move(outcome);
}

void VoctoWebSocket::sendText(const QJsonObject& message)
{
    const auto text = QString::fromUtf8(json::serialize(message));
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState || m_socket->sendTextMessage(text) < 0)
        throw TransportError(TransportError::Reason::connectionFailed, "The message could not be sent.");
}

void VoctoWebSocket::sendBinary(const QByteArray& data)
{
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState
        || m_socket->sendBinaryMessage(data) < data.size())
        throw TransportError(TransportError::Reason::connectionFailed, "The audio could not be sent.");
}

void VoctoWebSocket::timeOutPending(QString detail)
{
    failPending(std::make_exception_ptr(VoctoError::transcriptionFailed(0, detail)));
    // A late answer on this connection would be taken for the next request's: start a fresh one.
    if (m_token)
        open();
}

void VoctoWebSocket::deliverResult(const WSTranscribeResult& result)
{
    m_pendingTimeout.reset();
    if (m_pending) {
        const auto waiting = *m_pending;
        m_pending.reset();
        waiting.resolve(result);
    }
}

void VoctoWebSocket::deliverError(const VoctoError& error)
{
    if (!m_pending) {
        m_pendingStreamError = error;
        return;
    }
    failPending(std::make_exception_ptr(error));
}

void VoctoWebSocket::deliverMalformedResult()
{
    failPending(std::make_exception_ptr(socketFailure("Malformed WS result")));
}

void VoctoWebSocket::failPending(std::exception_ptr failure)
{
    m_pendingTimeout.reset();
    if (m_pending) {
        const auto waiting = *m_pending;
        m_pending.reset();
        waiting.reject(std::move(failure));
    }
}

} // namespace vocto
