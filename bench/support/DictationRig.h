#pragma once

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

#include <QTemporaryDir>
#include <QWebSocketServer>

#include <atomic>

/// The engine on its real recorder path, with a microphone and a clock that run fifty times faster than real time and
/// a service on loopback that answers at once.
namespace vocto::bench {

/// How much faster than real time the microphone speaks, and the engine's clock runs.
constexpr int speedUp = 50;

/// Time for the engine that runs as fast as the microphone speaks, so that a recording of minutes takes seconds and
/// still measures its own length.
class FastClock final : public Clock {
public:
    QDateTime now() const override { return m_start.addMSecs(monotonic().count()); }
    Duration monotonic() const override;

private:
    Timer schedule(Duration delay, Repeat repeat, std::function<void()> call) override;

    QDateTime m_start = QDateTime::currentDateTimeUtc();
    std::chrono::steady_clock::time_point m_origin = std::chrono::steady_clock::now();
};

/// A keyring in memory.
class MemorySecrets final : public SecretStore {
public:
    Task<std::optional<Item>> read(QString account) override;
    Task<> write(QString account, QString value) override;
    Task<> remove(QString account) override;

private:
    QMap<QString, QString> m_items;
};

/// A service that answers at once: it accepts any token, allows streaming and has the text ready at "audio_end".
class InstantService {
public:
    InstantService();

    QUrl origin() const { return QUrl(QString("http://127.0.0.1:%1").arg(m_server.serverPort())); }

private:
    QWebSocketServer m_server{"instant", QWebSocketServer::NonSecureMode};
};

/// A microphone that speaks a tone for a given time in blocks of 10 ms, sped up, each time it is opened.
class FastMicrophone final : public SoundServer {
public:
    explicit FastMicrophone(std::chrono::seconds length)
        : m_length(length)
    {
    }

    Task<std::unique_ptr<CaptureStream>> startCapture(std::optional<QString>, CaptureHandlers handlers) override;
    Task<std::unique_ptr<CaptureStream>> startFallbackCapture(CaptureHandlers) override;
    std::optional<float> outputVolume() override { return std::nullopt; }
    bool setOutputVolume(float) override { return false; }

    /// How many of the streams opened so far have said all they have to say.
    int finishedStreams() const { return m_finished; }

private:
    std::chrono::seconds m_length;
    std::atomic<int> m_finished = 0;
};

/// Everything that one dictation goes through, signed in with a socket that the service accepted.
struct DictationRig {
    explicit DictationRig(std::chrono::seconds length)
        : microphone(length)
    {
    }

    /// Connects the socket; false when the service did not accept it.
    [[nodiscard]] bool connect();
    /// Starts a recording and lets the microphone say all it has to say, the key still held.
    void speak();

    QTemporaryDir folder;
    SystemClock clock;
    FastClock engineClock;
    InstantService service;
    MemorySecrets secrets;
    KeychainHelper keychain{secrets};
    SettingsManager settings{std::make_unique<Preferences>(folder.filePath("suite.json")), keychain};
    ModelContainer container = ModelContainer::open(folder.path());
    DictionaryStore dictionary{container.mainContext()};
    SnippetStore snippets{container.mainContext()};
    TranscriptionStore history{container};
    FastMicrophone microphone;
    AudioRecorder recorder{microphone, engineClock};
    ServiceSession session{Endpoints{.apiOrigin = service.origin()}, clock, {}};
    AuthManager auth{settings, keychain, session};
    DeepgramTokenManager tokens{auth, session, clock};
    VoctoEngine engine{settings, recorder, history, dictionary, snippets, auth, tokens, session, engineClock};
    VoctoWebSocket socket{session};
};

} // namespace vocto::bench
