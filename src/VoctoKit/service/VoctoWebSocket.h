#pragma once

#include "VoctoKit/base/Async.h"
#include "VoctoKit/base/Clock.h"
#include "VoctoKit/service/ServiceSession.h"
#include "VoctoKit/service/SocketMessages.h"
#include "VoctoKit/service/TranscriptionRecords.h"
#include "VoctoKit/service/VoctoError.h"

#include <QWebSocket>

namespace vocto {

/// The service's web socket: one authenticated connection for streamed and one-shot transcription, kept up with
/// back-off while a session token is wanted. Lives on the main thread.
///
/// One request at a time waits for a "result": a streamed session's end or a one-shot transcription. A request that
/// times out takes its connection with it, so that its late answer can never reach the next request.
class VoctoWebSocket {
public:
    using StreamStartSettings = vocto::StreamStartSettings;

    /// The limits of an answer to a recording; each grows with the recording's length (`recognitionAllowance`).
    static constexpr Duration oneShotTimeout = 30s;
    static constexpr Duration streamTimeout = 60s;
    static constexpr auto oneShotTimeoutDetail = "WebSocket response timeout";
    static constexpr auto streamTimeoutDetail = "WebSocket stream response timeout";
    /// A handshake that gets no answer in this time is retried.
    static constexpr Duration handshakeTimeout = 60s;
    static constexpr Duration firstBackoff = 1s;
    static constexpr Duration maxBackoff = 30s;
    static constexpr qsizetype maxAudioBytes = 26'214'400;
    /// Larger frames from the service end the connection.
    static constexpr qint64 maxIncomingBytes = 4 * 1024 * 1024;

    explicit VoctoWebSocket(ServiceSession& session = ServiceSession::shared());
    ~VoctoWebSocket();
    VoctoWebSocket(const VoctoWebSocket&) = delete;
    VoctoWebSocket& operator=(const VoctoWebSocket&) = delete;

    /// Sent with each handshake from the next one on.
    void configure(QString platform, QString appVersion);
    /// Opens a new connection for this token, closing the current one.
    void connect(QString token, QString reason = "unspecified");
    /// Closes the connection and wants none until the next `connect`.
    void disconnect();

    /// Whether the service accepted the token on the current connection.
    bool isConnected() const { return m_isConnected; }
    /// The service's permission to stream audio while the user speaks, from its last acceptance.
    bool streamingUploadEnabled() const { return m_streamingUploadEnabled; }
    /// Changes whenever a connection closes or a new one opens: a streamed session lives on one connection only.
    quint64 connectionGeneration() const { return m_generation; }

    /// Run when the service refuses the token; it ends the user's session.
    std::function<void()> onUnauthorized;
    /// Run with a version and its address when the service announces an update.
    std::function<void(QString version, QString url)> onUpdateAvailable;
    /// Receives the formatted text of a streamed session as it grows.
    std::function<void(QString text)> onFormatDelta;

    // Streamed transcription: start, each chunk in order (the caller chains them), then the end with its result.
    Task<> startStream(StreamStartSettings settings);
    Task<> sendAudioChunk(QByteArray chunk);
    Task<WSTranscribeResult> endStream(QString sessionID, qint64 durationMs);

    /// One finished recording in one frame.
    Task<WSTranscribeResult> transcribe(QByteArray audioData, TranscribeSettings settings);

    /// Whether the request ran out of time while the service may still be recognising its recording: sending the
    /// recording again would only give the busy service the same work twice.
    static bool isAnswerTimeout(const VoctoError& error);

private:
    enum class Stage { closed, authenticating, connected };

    void open();
    void close();
    void handleFrame(quint64 generation, const QString& text);
    void handleBinaryFrame(quint64 generation);
    void handleAuthAnswer(const QString& text);
    void applyAuthOK(const WSAuthOKMessage& answer);
    void handleMessage(const QString& text);
    void handleFailure(quint64 generation, const QString& reason);
    /// The service closed the connection as it does when it stops: what waited on it fails, and we connect again.
    void endedByService(QWebSocketProtocol::CloseCode code);
    void failHandshake(const QString& reason);
    /// Whether the socket closed because of a frame beyond its limit, which is then told as such; the connection is
    /// given up and tried again.
    bool reportOversized(quint64 generation, const QWebSocket& socket);
    void refuseToken(const char* logLine);
    void scheduleReconnect();

    void requireConnection() const;
    void requireFree() const;
    Task<WSTranscribeResult> awaitResult(
        Duration limit, QString timeoutDetail, QJsonObject message, std::optional<QByteArray> audio);
    void sendText(const QJsonObject& message);
    void sendBinary(const QByteArray& data);
    /// Takes its argument by value: the timer that calls it is gone once it fails the request.
    void timeOutPending(QString detail);
    void deliverResult(const WSTranscribeResult& result);
    void deliverError(const VoctoError& error);
    void deliverMalformedResult();
    void failPending(std::exception_ptr failure);

    ServiceSession& m_session;
    Clock& m_clock;
    QString m_platform;
    QString m_appVersion;
    QString m_connectReason = "unspecified";
    std::optional<QString> m_token;

    std::unique_ptr<QWebSocket, void (*)(QWebSocket*)> m_socket;
    /// Which socket is current: events of an older one are ignored.
    quint64 m_generation = 0;
    Stage m_stage = Stage::closed;
    bool m_isConnected = false;
    bool m_streamingUploadEnabled = false;
    Timer m_handshakeTimer;
    Duration m_backoff = firstBackoff;
    Timer m_reconnectTimer;

    std::optional<Promise<WSTranscribeResult>> m_pending;
    Timer m_pendingTimeout;
    /// A service error that came while no request waited; the next stream's end throws it.
    std::optional<VoctoError> m_pendingStreamError;
};

} // namespace vocto
