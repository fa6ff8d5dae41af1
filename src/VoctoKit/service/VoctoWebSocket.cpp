#include "VoctoKit/service/VoctoWebSocket.h"

#include "VoctoKit/base/Log.h"
#include "VoctoKit/service/WebSocketFailure.h"

namespace vocto {

namespace {

const Logger logger("websocket");

void release(QWebSocket* socket)
{
    if (socket == nullptr)
        return;
    // Its last events would land on a socket that is no longer ours.
    socket->disconnect();
    // A connection that failed or was closed has no one left to say goodbye to, and writing the close there would
    // only make Qt warn about the socket.
    if (socket->isValid())
        socket->close(QWebSocketProtocol::CloseCodeGoingAway);
    else
        socket->abort();
    socket->deleteLater();
}

} // namespace

VoctoWebSocket::VoctoWebSocket(ServiceSession& session)
    : m_session(session)
    , m_clock(session.clock())
    , m_socket(nullptr, release)
{
}

VoctoWebSocket::~VoctoWebSocket() = default;

void VoctoWebSocket::configure(QString platform, QString appVersion)
{
    m_platform = std::move(platform);
    m_appVersion = std::move(appVersion);
}

void VoctoWebSocket::connect(QString token, QString reason)
{
    logger.info("WS connect requested reason={}", reason);
    m_token = std::move(token);
    m_connectReason = std::move(reason);
    m_backoff = firstBackoff;
    close();
    m_reconnectTimer.reset();
    open();
}

void VoctoWebSocket::disconnect()
{
    m_reconnectTimer.reset();
    m_token.reset();
    close();
}

void VoctoWebSocket::open()
{
    if (!m_token)
        return;
    close();
    const auto generation = ++m_generation;
    m_socket.reset(new QWebSocket());
    auto* socket = m_socket.get();
    socket->setMaxAllowedIncomingMessageSize(maxIncomingBytes);
    socket->setMaxAllowedIncomingFrameSize(maxIncomingBytes);
    const auto url = m_session.endpoints().socketURL();
    if (url.scheme() == "wss" && m_session.pinning().covers(url.host()))
        m_session.pinning().guard(*socket);

    QObject::connect(socket, &QWebSocket::connected, socket, [this, generation] {
        if (generation == m_generation)
            sendText(authMessage(m_token.value_or(""), m_platform, m_appVersion, m_connectReason));
    });
    QObject::connect(socket, &QWebSocket::textMessageReceived, socket,
        [this, generation](const QString& text) { handleFrame(generation, text); });
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, socket,
        [this, generation](const QByteArray&) { handleBinaryFrame(generation); });
    onWebSocketFailure(socket, socket, [this, generation, socket] {
        if (!reportOversized(generation, *socket))
            handleFailure(generation, socket->errorString());
    });
    QObject::connect(socket, &QWebSocket::disconnected, socket, [this, generation, socket] {
        if (reportOversized(generation, *socket))
            return;
        // The service closed the connection as it meant to, stopping or restarting: no failure (a connection that
        // drops fails with a socket error first).
        const auto code = socket->closeCode();
        if (socket->error() == QAbstractSocket::UnknownSocketError
            && (code == QWebSocketProtocol::CloseCodeNormal || code == QWebSocketProtocol::CloseCodeGoingAway)
            && generation == m_generation && m_stage == Stage::connected) {
            endedByService(code);
            return;
        }
        // A connection that never came about closes too, and only its error says why.
        const auto reason = !socket->closeReason().isEmpty()         ? socket->closeReason()
            : socket->error() != QAbstractSocket::UnknownSocketError ? socket->errorString()
                                                                     : QString("the connection was closed");
        handleFailure(generation, reason);
    });
    m_stage = Stage::authenticating;
    m_handshakeTimer = m_clock.after(handshakeTimeout, [this, generation] {
        if (generation == m_generation && m_stage == Stage::authenticating)
            failHandshake("the service did not answer the handshake");
    });
    socket->open(QNetworkRequest(url));
}

void VoctoWebSocket::close()
{
    ++m_generation;
    m_socket.reset();
    m_stage = Stage::closed;
    m_isConnected = false;
    m_handshakeTimer.reset();
    // The closed socket can no longer answer.
    failPending(std::make_exception_ptr(
        TransportError(TransportError::Reason::cancelled, "The connection to the service was closed.")));
}

void VoctoWebSocket::handleFrame(quint64 generation, const QString& text)
{
    if (generation != m_generation)
        return;
    if (m_stage == Stage::authenticating)
        handleAuthAnswer(text);
    else if (m_stage == Stage::connected)
        handleMessage(text);
}

void VoctoWebSocket::handleBinaryFrame(quint64 generation)
{
    // Binary frames carry nothing for the client once connected; as an answer to the handshake they mean that the
    // peer does not speak our protocol, which says nothing about the token.
    if (generation == m_generation && m_stage == Stage::authenticating) {
        logger.error("WS auth failed: no response");
        failHandshake("the answer to the handshake was binary");
    }
}

void VoctoWebSocket::handleAuthAnswer(const QString& text)
{
    m_handshakeTimer.reset();
    const auto bytes = text.toUtf8();
    const auto envelope = json::tryDecode<WSMessage>(bytes);
    if (!envelope) {
        failHandshake("the answer to the handshake is not a message");
        return;
    }
    if (envelope->type != "auth_ok") {
        refuseToken("WS auth failed");
        return;
    }
    const auto answer = json::tryDecode<WSAuthOKMessage>(bytes);
    if (!answer) {
        failHandshake("the acceptance does not read");
        return;
    }
    applyAuthOK(*answer);
    logger.info("WS connected and authenticated");
}

void VoctoWebSocket::applyAuthOK(const WSAuthOKMessage& answer)
{
    m_stage = Stage::connected;
    m_isConnected = true;
    m_backoff = firstBackoff;
    m_streamingUploadEnabled = answer.streamingUploadEnabled.value_or(false);
    if (answer.updateVersion && answer.updateURL && !answer.updateVersion->isEmpty() && onUpdateAvailable) {
        const auto announce = onUpdateAvailable;
        announce(*answer.updateVersion, *answer.updateURL);
    }
}

void VoctoWebSocket::handleMessage(const QString& text)
{
    const auto bytes = text.toUtf8();
    const auto envelope = json::tryDecode<WSMessage>(bytes);
    if (!envelope)
        return;
    if (envelope->type == "error") {
        const auto error = json::tryDecode<WSErrorMessage>(bytes);
        if (!error)
            return;
        logger.error("WS error: {} {}", Private(error->code.value_or("-")), Private(error->message));
        deliverError(error->code == "no_speech" ? VoctoError::noSpeechDetected()
                                                : VoctoError::transcriptionFailed(0, error->message));
    } else if (envelope->type == "result") {
        if (const auto result = json::tryDecode<WSTranscribeResult>(bytes)) {
            deliverResult(*result);
        } else {
            logger.error("WS: failed to decode result");
            deliverMalformedResult();
        }
    } else if (envelope->type == "format_delta") {
        const auto delta = json::tryDecode<WSFormatDelta>(bytes);
        if (delta && onFormatDelta) {
            const auto show = onFormatDelta;
            show(delta->text);
        }
    }
}

void VoctoWebSocket::handleFailure(quint64 generation, const QString& reason)
{
    if (generation != m_generation)
        return;
    if (m_stage == Stage::authenticating) {
        failHandshake(reason);
        return;
    }
    if (m_stage != Stage::connected)
        return;
    logger.error("WS receive error: {}", Private(reason));
    failPending(std::make_exception_ptr(
        TransportError(TransportError::Reason::connectionFailed, "The connection to the service was lost: " + reason)));
    close();
    scheduleReconnect();
}

void VoctoWebSocket::endedByService(QWebSocketProtocol::CloseCode code)
{
    logger.info("WS closed by the service (code {}); connecting again later", int(code));
    failPending(std::make_exception_ptr(
        TransportError(TransportError::Reason::connectionFailed, "The service closed the connection.")));
    close();
    scheduleReconnect();
}

bool VoctoWebSocket::reportOversized(quint64 generation, const QWebSocket& socket)
{
    // The socket closes itself on a frame beyond its limit; that is no failed handshake or lost connection.
    if (generation != m_generation || socket.closeCode() != QWebSocketProtocol::CloseCodeTooMuchData)
        return false;
    logger.error("WS message from the service larger than {} bytes; the connection was closed", maxIncomingBytes);
    const bool wasConnected = m_stage == Stage::connected;
    if (wasConnected)
        failPending(std::make_exception_ptr(TransportError(
            TransportError::Reason::answerTooLarge, "The service sent a message larger than the application takes.")));
    close();
    scheduleReconnect();
    return true;
}

void VoctoWebSocket::failHandshake(const QString& reason)
{
    // What went wrong with the connection, which is none of the user's own words.
    logger.error("WS auth error: {}", reason);
    close();
    scheduleReconnect();
}

void VoctoWebSocket::refuseToken(const char* logLine)
{
    logger.error(logLine);
    close();
    if (onUnauthorized) {
        const auto endSession = onUnauthorized;
        endSession();
    }
}

void VoctoWebSocket::scheduleReconnect()
{
    if (!m_token)
        return;
    const auto wait = m_backoff;
    m_backoff = std::min(maxBackoff, 2 * wait);
    m_reconnectTimer = m_clock.after(wait, [this] { open(); });
}

} // namespace vocto
