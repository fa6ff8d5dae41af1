#pragma once

#include "VoctoKit/base/Async.h"
#include "VoctoKit/base/Clock.h"

#include <QObject>
#include <QUrl>
#include <QWebSocket>

#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace vocto {

class CaptureStream;
class SoundServer;
struct DeepgramWSMessage;

/// A client of the outside streaming speech service: 16 kHz mono 16-bit PCM goes out while the user speaks, the
/// final transcript parts come back, and at the end the service is asked to finalise. One client serves one
/// dictation. Main thread only.
class DeepgramStreamer final : public QObject {
    Q_OBJECT

public:
    /// `origin` is the service's scheme, host and port.
    DeepgramStreamer(QUrl origin, Clock& clock, SoundServer& soundServer);
    ~DeepgramStreamer() override;

    /// The address of a stream with these settings. Every value is escaped, so that none can add a parameter.
    static QUrl listenURL(const QUrl& origin, const QString& language, const QStringList& keyterms, int sampleRate);

    /// Opens the stream; failures show up as the end of the stream.
    void connect(const QString& token, const QString& language, const QStringList& keyterms, int sampleRate);
    /// Captures the default microphone and streams it. Fails with `recordingFailed`.
    Task<> startAudioCapture();
    /// One binary message, when a stream is open; its fate is not reported.
    void sendAudio(const QByteArray& pcm);
    /// Ends the stream and gives the final parts joined, possibly empty. Never fails.
    Task<QString> finishAndGetResult();
    /// Closes the stream as going away. A waiting `finishAndGetResult` gets what has arrived, by the closing or by
    /// its time limit.
    void cancel();

    /// From `connect` to now; 0 before it.
    qint64 latencyMs() const;
    const std::optional<QString>& requestId() const { return m_requestId; }

    /// Every non-empty transcript, final or not.
    std::function<void(const QString& transcript)> onInterimResult;

    /// Samples as the service wants them: each clamped to -1…1, times 32767, in little-endian 16 bits.
    static QByteArray pcmBufferToInt16Data(std::span<const float> samples);

private:
    void handleMessage(const QString& text);
    void handleResults(const DeepgramWSMessage& message);
    void handleFailure();
    /// Hands the joined parts to the waiting `finishAndGetResult`, if any, and closes the stream.
    void complete();
    QString joinedParts() const;
    void close(QWebSocketProtocol::CloseCode code);
    void stopCapture();

    QUrl m_origin;
    Clock& m_clock;
    SoundServer& m_soundServer;
    std::unique_ptr<CaptureStream> m_capture;
    std::unique_ptr<QWebSocket> m_webSocket;
    std::optional<Duration> m_startTime;
    QStringList m_finalParts;
    std::optional<Promise<QString>> m_pending;
    bool m_finalizeSent = false;
    std::optional<QString> m_requestId;
    Timer m_openingLimit;
    Timer m_finishLimit;
};

} // namespace vocto
