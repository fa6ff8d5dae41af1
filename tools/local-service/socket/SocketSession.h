#pragma once

#include "account/Account.h"
#include "auth/Sessions.h"
#include "transcription/Transcriber.h"

#include <QObject>
#include <QWebSocket>

#include <memory>

namespace vocto::local {

class UpdateNotice;

/// What a socket needs of the service.
struct SocketServices {
    Sessions& sessions;
    Account& account;
    Transcriber& transcriber;
    const UpdateNotice& updates;
    Clock& clock;
};

/// One client's web socket: the token comes in the first message; then one-shot transcriptions ("transcribe" and one
/// binary frame of audio) and streamed ones ("transcribe_start", binary chunks, "audio_end"), answered one at a time
/// with "result" or "error".
class SocketSession final : public QObject {
public:
    /// How long a client may take to send its token.
    static constexpr auto handshakeLimit = std::chrono::seconds(10);

    SocketSession(std::unique_ptr<QWebSocket> socket, SocketServices services);
    /// With the client still connected, the service is stopping: the close says so.
    ~SocketSession() override;

private:
    enum class Phase { handshake, ready, awaitingAudio, streaming, transcribing };

    void receiveText(const QString& text);
    void receiveBinary(const QByteArray& bytes);
    void authenticate(const QJsonObject& message);
    void handle(const QJsonObject& message);
    void refuseHandshake(const QString& code, const QString& message);
    void startTranscription(TranscriptionRequest request);
    Task<> transcribe(TranscriptionRequest request);
    void send(const QJsonObject& message);
    /// The refusal of what the message asks for that the service cannot do, if anything.
    static std::optional<QJsonObject> refusalOf(const QJsonObject& message);

    std::unique_ptr<QWebSocket> m_socket;
    SocketServices m_services;
    Phase m_phase = Phase::handshake;
    TranscriptionRequest m_pending;
    /// The stream being transcribed while it comes in, if the transcriber can.
    std::unique_ptr<LiveTranscript> m_live;
    /// Why the request that awaits its audio is refused: the audio is taken, and the refusal is its answer.
    std::optional<QJsonObject> m_refusal;
    QString m_streamID;
    Timer m_handshakeTimer;
    Lifetime m_lifetime;
};

} // namespace vocto::local
