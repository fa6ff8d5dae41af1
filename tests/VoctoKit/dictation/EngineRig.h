#pragma once

#include "VoctoKit/account/AuthManager.h"
#include "VoctoKit/account/StatsSyncManager.h"
#include "VoctoKit/audio/AudioRecorder.h"
#include "VoctoKit/dictation/DeepgramTokenManager.h"
#include "VoctoKit/dictation/VoctoEngine.h"
#include "VoctoKit/service/ServiceSession.h"
#include "support/FakeClock.h"
#include "support/FakeSoundServer.h"
#include "support/ScriptedPeer.h"
#include "support/TestData.h"
#include "support/Testing.h"

namespace vocto {

/// The real engine with the real stores, recorder, session holder and service client, against a scripted service
/// and a sound server that the test plays.
class EngineRig {
public:
    /// Against the scripted service, or the service at `origin`.
    explicit EngineRig(std::optional<QUrl> origin = std::nullopt);
    ~EngineRig();

    /// Answers the HTTPS upload with this transcript.
    void answerUpload(const QString& text);
    /// Starts, speaks for that long (silence when `amplitude` is 0), and stops. Returns once the road has started.
    void dictate(double seconds, float amplitude = 0.3F);
    /// Speaks into the running capture and lets the level be sampled, as the overlay does.
    void speak(double seconds, float amplitude = 0.3F);
    /// The same with these samples, in the capture's format.
    void speakSamples(const std::vector<float>& samples);
    void waitUntilIdle();
    std::vector<Transcription> history();

    QTemporaryDir temporary;
    TestData data;
    FakeClock clock;
    FakeSoundServer sound;
    ScriptedPeer peer;
    ServiceSession session;
    AudioRecorder recorder{sound, clock};
    AuthManager auth{data.settings, data.keychain, session};
    StatsSyncManager stats{data.standard, auth, session, clock};
    DeepgramTokenManager tokens{auth, session, clock};
    VoctoEngine engine{
        data.settings, recorder, data.history, data.dictionary, data.snippets, auth, tokens, session, clock};
    QStringList delivered;
};

/// A recogniser on this machine that says what the test tells it.
class ScriptedLocalBackend final : public TranscriptionBackend {
public:
    TranscriptionResult result{"hello world", "hello world", 42, "en"};
    std::exception_ptr failure;
    int calls = 0;

    bool isLocal() const override { return true; }
    Task<TranscriptionResult> transcribe(QByteArray, Languages, Language) override
    {
        ++calls;
        if (failure)
            std::rethrow_exception(failure);
        auto answer = result;
        co_return answer;
    }
};

/// A cleanup that marks what it cleaned, or fails.
class MarkingCleanup final : public CleanupBackend {
public:
    std::optional<QString> failure;
    std::vector<std::optional<CleanupContext>> contexts;

    Task<QString> cleanup(QString text, std::optional<CleanupContext> context) override
    {
        contexts.push_back(context);
        if (failure)
            throw Error(*failure);
        co_return "[" + text + "]";
    }
};

} // namespace vocto
