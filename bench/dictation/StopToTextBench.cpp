#include "VoctoKit/account/AuthManager.h"
#include "VoctoKit/audio/AudioRecorder.h"
#include "VoctoKit/data/ModelContainer.h"
#include "VoctoKit/data/SecretStore.h"
#include "VoctoKit/data/SettingsManager.h"
#include "VoctoKit/data/TranscriptionStore.h"
#include "VoctoKit/dictation/DeepgramTokenManager.h"
#include "VoctoKit/dictation/VoctoEngine.h"
#include "VoctoKit/service/ServiceSession.h"
#include "VoctoKit/service/VoctoWebSocket.h"
#include "support/Bench.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>

namespace vocto {
namespace {

using namespace std::chrono_literals;

constexpr SampleFormat microphone{48000, 1};
/// How much faster than real time the microphone speaks, and the engine's clock runs.
constexpr int speedUp = 50;

/// Time for the engine that runs as fast as the microphone speaks, so that a recording of minutes takes seconds and
/// still measures its own length.
class FastClock final : public Clock {
public:
    QDateTime now() const override { return m_start.addMSecs(monotonic().count()); }
    Duration monotonic() const override
    {
        return std::chrono::duration_cast<Duration>((std::chrono::steady_clock::now() - m_origin) * speedUp);
    }

private:
    Timer schedule(Duration delay, Repeat repeat, std::function<void()> call) override
    {
        auto timer = std::make_shared<QTimer>();
        timer->setSingleShot(repeat == Repeat::once);
        timer->callOnTimeout(std::move(call));
        timer->start(std::max(delay / speedUp, 0ms));
        return timer;
    }

    QDateTime m_start = QDateTime::currentDateTimeUtc();
    std::chrono::steady_clock::time_point m_origin = std::chrono::steady_clock::now();
};

/// A keyring in memory.
class MemorySecrets final : public SecretStore {
public:
    Task<std::optional<Item>> read(QString account) override
    {
        co_return m_items.contains(account) ? std::optional(Item{m_items.value(account)}) : std::nullopt;
    }
    Task<> write(QString account, QString value) override
    {
        m_items.insert(account, value);
        co_return;
    }
    Task<> remove(QString account) override
    {
        m_items.remove(account);
        co_return;
    }

private:
    QMap<QString, QString> m_items;
};

/// A service that answers at once: it accepts any token, allows streaming and has the text ready at "audio_end".
class InstantService {
public:
    InstantService()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QWebSocketServer::newConnection, [this] {
            auto* client = m_server.nextPendingConnection();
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

    QUrl origin() const { return QUrl(QString("http://127.0.0.1:%1").arg(m_server.serverPort())); }

private:
    QWebSocketServer m_server{"instant", QWebSocketServer::NonSecureMode};
};

/// A microphone that speaks for a given time, fifty times faster than real time, in blocks of 10 ms.
class FastMicrophone final : public SoundServer {
public:
    explicit FastMicrophone(std::chrono::seconds length)
        : m_length(length)
    {
    }

    Task<std::unique_ptr<CaptureStream>> startCapture(std::optional<QString>, CaptureHandlers handlers) override
    {
        co_return std::make_unique<Stream>(m_length, std::move(handlers), m_done);
    }
    Task<std::unique_ptr<CaptureStream>> startFallbackCapture(CaptureHandlers) override
    {
        throw std::logic_error("no fallback here");
    }
    std::optional<float> outputVolume() override { return std::nullopt; }
    bool setOutputVolume(float) override { return false; }

    bool isDone() const { return m_done; }

private:
    class Stream final : public CaptureStream {
    public:
        Stream(std::chrono::seconds length, CaptureHandlers handlers, std::atomic<bool>& done)
            : m_speaker([this, length, handlers = std::move(handlers), &done] {
                speak(length, handlers);
                done = true;
            })
        {
        }
        ~Stream() override
        {
            m_stopping = true;
            m_speaker.join();
        }

        SampleFormat format() const override { return microphone; }
        bool setPaused(bool) override { return false; }

    private:
        void speak(std::chrono::seconds length, const CaptureHandlers& handlers)
        {
            constexpr auto frames = microphone.rate / 100;
            std::vector<float> block(frames);
            for (std::int64_t index = 0; index < length.count() * 100 && !m_stopping; ++index) {
                for (int frame = 0; frame < frames; ++frame)
                    block[frame] = float(
                        0.2 * std::sin(2 * std::numbers::pi * 220 * double(index * frames + frame) / microphone.rate));
                handlers.samples(microphone, block);
                std::this_thread::sleep_for(std::chrono::microseconds(10000 / speedUp));
            }
        }

        std::atomic<bool> m_stopping = false;
        std::thread m_speaker;
    };

    std::chrono::seconds m_length;
    std::atomic<bool> m_done = false;
};

/// From the key's release to the final text, on the streaming road with a service that answers at once.
void stopToText(benchmark::State& state)
{
    const std::chrono::seconds length(state.range(0));
    std::vector<double> times;
    for (auto _ : state) {
        QTemporaryDir folder;
        SystemClock clock;
        FastClock engineClock;
        InstantService service;
        MemorySecrets secrets;
        KeychainHelper keychain(secrets);
        SettingsManager settings(std::make_unique<Preferences>(folder.filePath("suite.json")), keychain);
        auto container = ModelContainer::open(folder.path());
        DictionaryStore dictionary(container.mainContext());
        SnippetStore snippets(container.mainContext());
        TranscriptionStore history(container);
        FastMicrophone microphone(length);
        AudioRecorder recorder(microphone, engineClock);
        ServiceSession session(Endpoints{.apiOrigin = service.origin()}, clock, {});
        AuthManager auth(settings, keychain, session);
        auth.saveWebSession("token", clock.now().addDays(1).toString(Qt::ISODate), "a@b.c", "apple");
        DeepgramTokenManager tokens(auth, session, clock);
        VoctoEngine engine(settings, recorder, history, dictionary, snippets, auth, tokens, session, engineClock);
        VoctoWebSocket socket(session);
        engine.setWebSocket(&socket);
        socket.connect("token");
        if (!bench::turnUntil([&] { return socket.isConnected(); })) {
            state.SkipWithError("the service did not accept the socket");
            return;
        }
        std::optional<std::chrono::steady_clock::time_point> delivered;
        engine.onResult = [&](const QString&) { delivered = std::chrono::steady_clock::now(); };

        auto start = engine.startRecording();
        bench::turnUntil([&] { return start.isReady(); });
        // The overlay samples the level while the user speaks; the silence test reads those samples.
        bench::turnUntil(
            [&] {
                recorder.currentLevel();
                return microphone.isDone();
            },
            10min);
        // Sped up, the microphone outruns the encoder on a busy machine; in real time it keeps pace, so the backlog
        // is let through before the key goes up.
        const auto caughtUp = std::chrono::steady_clock::now() + 200ms;
        bench::turnUntil([&] { return std::chrono::steady_clock::now() >= caughtUp; });
        const auto released = std::chrono::steady_clock::now();
        auto stop = engine.stopRecordingAndProcess();
        if (!bench::turnUntil([&] { return delivered.has_value(); })) {
            const auto reason = engine.error().value_or("no text came").toStdString();
            state.SkipWithError(reason.c_str());
            return;
        }
        times.push_back(std::chrono::duration<double, std::milli>(*delivered - released).count());
        bench::turnUntil([&] { return engine.state() == VoctoState::idle && stop.isReady(); });
    }
    bench::report(state, "stop_to_text.streaming_" + std::to_string(length.count()) + "s", bench::median(times), "ms");
}
BENCHMARK(stopToText)->Arg(5)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(stopToText)->Arg(300)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vocto
