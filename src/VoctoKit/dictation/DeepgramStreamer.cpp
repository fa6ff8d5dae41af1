#include "VoctoKit/dictation/DeepgramStreamer.h"

#include "VoctoKit/audio/Downmixer.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/base/Text.h"
#include "VoctoKit/dictation/DeepgramMessages.h"
#include "VoctoKit/service/VoctoError.h"
#include "VoctoKit/service/WebSocketFailure.h"

#include <QNetworkRequest>
#include <QtEndian>

namespace vocto {

namespace {

const Logger logger{"streaming"};

constexpr auto openingLimit = 60s;
constexpr auto settlingTime = 200ms;
constexpr auto finalizeLimit = 5s;

/// What a query value may hold unescaped: the characters that RFC 3986 allows in a query, less those that part
/// parameters ("&", "=") or that form decoding reads as a space ("+").
QByteArray escapedValue(const QString& value)
{
    return QUrl::toPercentEncoding(value, "-._~!$'()*,;:@/?");
}

} // namespace

DeepgramStreamer::DeepgramStreamer(QUrl origin, Clock& clock, SoundServer& soundServer)
    : m_origin(std::move(origin))
    , m_clock(clock)
    , m_soundServer(soundServer)
{
}

DeepgramStreamer::~DeepgramStreamer()
{
    stopCapture();
}

Task<> DeepgramStreamer::startAudioCapture()
{
    // The converter lives on the sound server's thread, in the handler; the socket is only touched here.
    auto downmixer = std::make_shared<std::unique_ptr<Downmixer>>();
    CaptureHandlers handlers{
        .samples =
            [downmixer, streamer = QPointer(this)](SampleFormat format, std::span<const float> samples) {
                if (format.rate <= 0 || format.channels <= 0)
                    return;
                if (!*downmixer || (*downmixer)->input() != format)
                    *downmixer = std::make_unique<Downmixer>(format);
                auto pcm = pcmBufferToInt16Data((*downmixer)->convert(samples));
                if (pcm.isEmpty())
                    return;
                post([streamer, pcm = std::move(pcm)] {
                    if (streamer)
                        streamer->sendAudio(pcm);
                });
            },
        .failed = [](const QString& reason) { logger.error("Audio capture failed: {}", reason); },
    };
    auto capture = co_await m_soundServer.startCapture(std::nullopt, std::move(handlers));
    const auto format = capture->format();
    if (format.rate <= 0 || format.channels <= 0) {
        throw VoctoError::recordingFailed(QString("Microphone not ready (%1Hz, %2ch) — try again")
                .arg(double(format.rate), 0, 'f', 1)
                .arg(format.channels));
    }
    m_capture = std::move(capture);
    logger.info("Audio capture started (hw: {}Hz -> 16kHz PCM16)", format.rate);
}

void DeepgramStreamer::stopCapture()
{
    // Once the stream is gone, no samples handler runs any more.
    m_capture.reset();
}

QUrl DeepgramStreamer::listenURL(
    const QUrl& origin, const QString& language, const QStringList& keyterms, int sampleRate)
{
    QByteArray query = "model=nova-3&smart_format=true&encoding=linear16&sample_rate=" + QByteArray::number(sampleRate)
        + "&channels=1&interim_results=false";
    if (!language.isEmpty())
        query += "&language=" + escapedValue(language);
    for (const auto& term : keyterms)
        query += "&keyterm=" + escapedValue(term);
    auto url = origin;
    url.setPath("/v1/listen");
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

void DeepgramStreamer::connect(
    const QString& token, const QString& language, const QStringList& keyterms, int sampleRate)
{
    QNetworkRequest request(listenURL(m_origin, language, keyterms, sampleRate));
    request.setRawHeader("Authorization", "Token " + token.toUtf8());
    // An earlier stream is replaced, not closed: its signals no longer reach us.
    if (m_webSocket)
        m_webSocket->disconnect(this);
    m_webSocket = std::make_unique<QWebSocket>();
    auto* socket = m_webSocket.get();
    QObject::connect(socket, &QWebSocket::textMessageReceived, this, &DeepgramStreamer::handleMessage);
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray& message) {
        if (const auto text = text::fromUtf8(message))
            handleMessage(*text);
    });
    QObject::connect(socket, &QWebSocket::connected, this, [this] { m_openingLimit.reset(); });
    onWebSocketFailure(socket, this, [this, socket] {
        logger.error("WebSocket error: {}", socket->errorString());
        handleFailure();
    });
    QObject::connect(socket, &QWebSocket::disconnected, this, &DeepgramStreamer::handleFailure);
    m_openingLimit = m_clock.after(openingLimit, [socket] { socket->abort(); });
    socket->open(request);
    m_startTime = m_clock.monotonic();
    logger.info("WebSocket connected to Deepgram (sampleRate={}, language={})", sampleRate, language);
}

void DeepgramStreamer::sendAudio(const QByteArray& pcm)
{
    if (m_webSocket && m_webSocket->isValid())
        m_webSocket->sendBinaryMessage(pcm);
}

void DeepgramStreamer::handleMessage(const QString& text)
{
    const auto message = json::tryDecode<DeepgramWSMessage>(text.toUtf8());
    if (!message || !message->type)
        return;
    if (*message->type == "Metadata") {
        if (message->requestId) {
            m_requestId = message->requestId;
            logger.info("Deepgram request_id: {}", *message->requestId);
        }
    } else if (*message->type == "Results") {
        handleResults(*message);
    }
}

void DeepgramStreamer::handleResults(const DeepgramWSMessage& message)
{
    const auto transcript = message.transcript();
    if (!transcript || transcript->isEmpty())
        return;
    if (message.isFinal.value_or(false)) {
        m_finalParts.append(*transcript);
        logger.debug("Final part: {}", Private{*transcript});
        if (m_finalizeSent)
            complete();
    }
    if (onInterimResult)
        onInterimResult(*transcript);
}

void DeepgramStreamer::handleFailure()
{
    m_openingLimit.reset();
    complete();
}

QString DeepgramStreamer::joinedParts() const
{
    return text::trimmed(m_finalParts.join(' '));
}

void DeepgramStreamer::complete()
{
    if (!m_pending)
        return;
    const auto pending = *std::exchange(m_pending, std::nullopt);
    m_finishLimit.reset();
    pending.resolve(joinedParts());
    close(QWebSocketProtocol::CloseCodeNormal);
}

void DeepgramStreamer::close(QWebSocketProtocol::CloseCode code)
{
    if (m_webSocket && m_webSocket->state() != QAbstractSocket::UnconnectedState)
        m_webSocket->close(code);
}

Task<QString> DeepgramStreamer::finishAndGetResult()
{
    stopCapture();
    co_await m_clock.sleep(settlingTime);
    const Promise<QString> result;
    m_pending = result;
    m_finishLimit = m_clock.after(finalizeLimit, [this] { complete(); });
    if (m_webSocket && m_webSocket->isValid())
        m_webSocket->sendTextMessage(R"({"type":"Finalize"})");
    m_finalizeSent = true;
    co_return co_await result.task();
}

void DeepgramStreamer::cancel()
{
    stopCapture();
    close(QWebSocketProtocol::CloseCodeGoingAway);
}

qint64 DeepgramStreamer::latencyMs() const
{
    return m_startTime ? (m_clock.monotonic() - *m_startTime).count() : 0;
}

QByteArray DeepgramStreamer::pcmBufferToInt16Data(std::span<const float> samples)
{
    QByteArray bytes(qsizetype(samples.size() * 2), Qt::Uninitialized);
    auto* out = bytes.data();
    for (const auto sample : samples) {
        const auto value = std::isnan(sample) ? qint16(32767) : qint16(std::clamp(sample, -1.0F, 1.0F) * 32767.0F);
        qToLittleEndian(value, out);
        out += 2;
    }
    return bytes;
}

} // namespace vocto
