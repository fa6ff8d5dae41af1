#include "socket/SocketSession.h"

#include "account/TextRoutes.h"
#include "server/Http.h"
#include "socket/UpdateNotice.h"
#include "transcription/TranscriptionRoutes.h"

#include "VoctoKit/base/Json.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/service/TranscriptionRecords.h"

#include <QJsonArray>

namespace vocto::local {

namespace {

const Logger log("local-service");

QStringList textsOf(const QJsonObject& message, const QString& key)
{
    QStringList texts;
    for (const auto& value : message.value(key).toArray())
        if (value.isString())
            texts.append(value.toString());
    return texts;
}

TranscriptionRequest requestOf(const QJsonObject& message, TranscriptionRequest::Container container)
{
    TranscriptionRequest request;
    request.container = container;
    request.languages = textsOf(message, "languages");
    request.mainLanguage = message.value("main_language").toString("auto");
    request.dictionary = textsOf(message, "dictionary");
    return request;
}

QJsonObject errorMessage(const QString& code, const QString& message)
{
    return {{"type", "error"}, {"code", code}, {"message", message}};
}

} // namespace

SocketSession::SocketSession(std::unique_ptr<QWebSocket> socket, SocketServices services)
    : m_socket(std::move(socket))
    , m_services(services)
{
    m_socket->setMaxAllowedIncomingMessageSize(largestRecording);
    connect(m_socket.get(), &QWebSocket::textMessageReceived, this, &SocketSession::receiveText);
    connect(m_socket.get(), &QWebSocket::binaryMessageReceived, this, &SocketSession::receiveBinary);
    connect(m_socket.get(), &QWebSocket::disconnected, this, &QObject::deleteLater);
    m_handshakeTimer = m_services.clock.after(handshakeLimit, [this] {
        if (m_phase == Phase::handshake)
            refuseHandshake("handshake_timeout", "No token arrived in time.");
    });
}

SocketSession::~SocketSession()
{
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    m_socket->disconnect(this);
    // A client takes this code for an orderly end, where a connection that just drops would be a failure.
    m_socket->close(QWebSocketProtocol::CloseCodeGoingAway, "The service is stopping.");
}

void SocketSession::send(const QJsonObject& message)
{
    m_socket->sendTextMessage(QString::fromUtf8(json::serialize(message)));
}

void SocketSession::refuseHandshake(const QString& code, const QString& message)
{
    send(errorMessage(code, message));
    m_socket->close(QWebSocketProtocol::CloseCodePolicyViolated, message);
}

void SocketSession::receiveText(const QString& text)
{
    const auto message = json::tryDecode<QJsonObject>(text.toUtf8());
    if (m_phase == Phase::handshake) {
        if (!message || message->value("type") != "auth" || !message->value("token").isString())
            refuseHandshake("bad_handshake", "The first message must be {\"type\": \"auth\", \"token\": ...}.");
        else
            authenticate(*message);
        return;
    }
    if (!message) {
        log.warning("Ignored a socket message that is not a JSON object");
        return;
    }
    handle(*message);
}

void SocketSession::authenticate(const QJsonObject& message)
{
    const auto caller = m_services.sessions.find(message.value("token").toString());
    if (!caller) {
        refuseHandshake("unauthorized", "The session token is missing, expired or revoked.");
        return;
    }
    m_phase = Phase::ready;
    m_handshakeTimer.reset();
    m_services.account.noteActivity(caller->device, message.value("platform").toString());
    QJsonObject answer{{"type", "auth_ok"}, {"streaming_upload_enabled", m_services.transcriber.isReady()}};
    if (const auto release = m_services.updates.newerThan(message.value("app_version").toString())) {
        answer.insert("update_version", release->version);
        answer.insert("update_url", release->url);
    }
    send(answer);
}

void SocketSession::handle(const QJsonObject& message)
{
    const auto type = message.value("type").toString();
    if (m_phase == Phase::transcribing) {
        log.warning("Ignored \"{}\" while a transcription runs", type);
    } else if (type == "transcribe") {
        m_pending = requestOf(message, TranscriptionRequest::Container::mp4);
        m_live.reset();
        m_refusal = refusalOf(message);
        m_phase = Phase::awaitingAudio;
    } else if (type == "transcribe_start") {
        if (const auto refusal = refusalOf(message)) {
            // Its chunks and its end find no stream.
            m_phase = Phase::ready;
            m_live.reset();
            send(*refusal);
            return;
        }
        m_pending = requestOf(message, TranscriptionRequest::Container::adts);
        m_live = m_services.transcriber.listen(m_pending);
        m_streamID = message.value("session_id").toString();
        m_phase = Phase::streaming;
    } else if (type == "audio_end" && m_phase == Phase::streaming) {
        if (message.value("session_id").toString() == m_streamID)
            startTranscription(std::move(m_pending));
        else
            send(errorMessage("unknown_session", "No stream with that session id was started."));
    } else if (type == "audio_end") {
        send(errorMessage("unknown_session", "No stream was started on this connection."));
    } else {
        log.warning("Ignored a socket message of type \"{}\"", type);
    }
}

void SocketSession::receiveBinary(const QByteArray& bytes)
{
    if (m_phase == Phase::handshake) {
        refuseHandshake("bad_handshake", "The first message must be {\"type\": \"auth\", \"token\": ...}.");
    } else if (m_phase == Phase::awaitingAudio && m_refusal) {
        m_phase = Phase::ready;
        m_pending = {};
        send(*std::exchange(m_refusal, std::nullopt));
    } else if (m_phase == Phase::awaitingAudio) {
        m_pending.audio = bytes;
        startTranscription(std::move(m_pending));
    } else if (m_phase == Phase::streaming) {
        if (m_pending.audio.size() + bytes.size() > largestRecording) {
            m_phase = Phase::ready;
            m_live.reset();
            send(errorMessage("too_large", "The recording is larger than 25 MiB."));
        } else {
            m_pending.audio += bytes;
            if (m_live)
                m_live->hear(bytes);
        }
    }
}

std::optional<QJsonObject> SocketSession::refusalOf(const QJsonObject& message)
{
    try {
        refuseRewriting(message.value("translate").toBool(false), message.value("tone").toString("none"));
    } catch (const ApiError& refusal) {
        return errorMessage(refusal.code(), messageOf(refusal));
    }
    return std::nullopt;
}

void SocketSession::startTranscription(TranscriptionRequest request)
{
    m_phase = Phase::transcribing;
    m_pending = {};
    detach(transcribe(std::move(request)));
}

Task<> SocketSession::transcribe(TranscriptionRequest request)
{
    const auto started = m_services.clock.monotonic();
    QJsonObject answer;
    try {
        // When the client goes meanwhile, this session is gone too: the guard ends the coroutine before it looks.
        auto live = std::exchange(m_live, nullptr);
        const auto transcript = co_await m_lifetime.guard(
            live ? live->finish(std::move(request)) : m_services.transcriber.transcribe(std::move(request)));
        const auto latency = m_services.clock.monotonic() - started;
        answer = json::toValue(WSTranscribeResult{"result", transcript.text, transcript.text, transcript.provider,
                                   static_cast<qint64>(latency.count())})
                     .toObject();
    } catch (const ApiError& refusal) {
        answer = errorMessage(refusal.code(), messageOf(refusal));
    } catch (const std::exception& fault) {
        log.error("Transcription failed: {}", fault);
        answer = errorMessage("internal", messageOf(fault));
    }
    m_phase = Phase::ready;
    send(answer);
}

} // namespace vocto::local
