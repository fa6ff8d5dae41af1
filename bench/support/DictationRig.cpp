#include "support/DictationRig.h"

#include "support/Bench.h"

#include <QJsonDocument>
#include <QTimer>
#include <QWebSocket>

#include <cmath>
#include <numbers>
#include <thread>

namespace vocto::bench {

namespace {

using namespace std::chrono_literals;

constexpr SampleFormat microphoneFormat{48000, 1};

class FastStream final : public CaptureStream {
public:
    FastStream(std::chrono::seconds length, CaptureHandlers handlers, std::atomic<int>& finished)
        : m_speaker([this, length, handlers = std::move(handlers), &finished] {
            speak(length, handlers);
            ++finished;
        })
    {
    }
    ~FastStream() override
    {
        m_stopping = true;
        m_speaker.join();
    }

    SampleFormat format() const override { return microphoneFormat; }
    bool setPaused(bool) override { return false; }

private:
    void speak(std::chrono::seconds length, const CaptureHandlers& handlers)
    {
        constexpr auto frames = microphoneFormat.rate / 100;
        std::vector<float> block(frames);
        for (std::int64_t index = 0; index < length.count() * 100 && !m_stopping; ++index) {
            for (int frame = 0; frame < frames; ++frame)
                block[frame] = float(0.2
                    * std::sin(2 * std::numbers::pi * 220 * double(index * frames + frame) / microphoneFormat.rate));
            handlers.samples(microphoneFormat, block);
            std::this_thread::sleep_for(std::chrono::microseconds(10000 / speedUp));
        }
    }

    std::atomic<bool> m_stopping = false;
    std::thread m_speaker;
};

} // namespace

Duration FastClock::monotonic() const
{
    return std::chrono::duration_cast<Duration>((std::chrono::steady_clock::now() - m_origin) * speedUp);
}

Timer FastClock::schedule(Duration delay, Repeat repeat, std::function<void()> call)
{
    auto timer = std::make_shared<QTimer>();
    timer->setSingleShot(repeat == Repeat::once);
    timer->callOnTimeout(std::move(call));
    timer->start(std::max(delay / speedUp, Duration(0)));
    return timer;
}

Task<std::optional<SecretStore::Item>> MemorySecrets::read(QString account)
{
    co_return m_items.contains(account) ? std::optional(Item{m_items.value(account)}) : std::nullopt;
}

Task<> MemorySecrets::write(QString account, QString value)
{
    m_items.insert(account, value);
    co_return;
}

Task<> MemorySecrets::remove(QString account)
{
    m_items.remove(account);
    co_return;
}

InstantService::InstantService()
{
    m_server.listen(QHostAddress::LocalHost);
    QObject::connect(&m_server, &QWebSocketServer::newConnection, [this] {
        auto* client = m_server.nextPendingConnection();
        QObject::connect(client, &QWebSocket::disconnected, client, &QObject::deleteLater);
        QObject::connect(client, &QWebSocket::textMessageReceived, client, [client](const QString& text) {
            const auto type = QJsonDocument::fromJson(text.toUtf8()).object().value("type").toString();
            if (type == "auth")
                client->sendTextMessage(R"({"type":"auth_ok","streaming_upload_enabled":true})");
            else if (type == "audio_end")
                client->sendTextMessage(
                    R"({"type":"result","text":"Ready.","raw_text":"ready","provider":"p","latency_ms":1})");
        });
    });
}

Task<std::unique_ptr<CaptureStream>> FastMicrophone::startCapture(std::optional<QString>, CaptureHandlers handlers)
{
    co_return std::make_unique<FastStream>(m_length, std::move(handlers), m_finished);
}

Task<std::unique_ptr<CaptureStream>> FastMicrophone::startFallbackCapture(CaptureHandlers)
{
    throw std::logic_error("no fallback here");
}

bool DictationRig::connect()
{
    auth.saveWebSession("token", clock.now().addDays(1).toString(Qt::ISODate), "a@b.c", "apple");
    engine.setWebSocket(&socket);
    socket.connect("token");
    return turnUntil([&] { return socket.isConnected(); });
}

void DictationRig::speak()
{
    // The engine may be ready before it opens the microphone: only a stream opened from now on counts.
    const auto finished = microphone.finishedStreams();
    auto start = engine.startRecording();
    turnUntil([&] { return start.isReady(); });
    // The overlay samples the level while the user speaks; the silence test reads those samples.
    turnUntil(
        [&] {
            recorder.currentLevel();
            return microphone.finishedStreams() > finished;
        },
        10min);
}

} // namespace vocto::bench
