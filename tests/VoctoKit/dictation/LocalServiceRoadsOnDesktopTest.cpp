#include "LocalService.h"
#include "SpokenClip.h"
#include "VoctoDesktop/pulse/PulseSoundServer.h"
#include "VoctoKit/account/AuthManager.h"
#include "VoctoKit/audio/AudioRecorder.h"
#include "VoctoKit/dictation/DeepgramTokenManager.h"
#include "VoctoKit/dictation/VoctoEngine.h"
#include "VoctoKit/service/ServiceSession.h"
#include "VoctoKit/service/VoctoWebSocket.h"
#include "support/Models.h"
#include "support/TestData.h"
#include "support/Testing.h"

#include <QElapsedTimer>
#include <QProcess>

namespace vocto {
namespace {

/// Everything real: the virtual microphone of the headless desktop, the recorder, the engine, the socket and the
/// local service with a speech model, on the system's clock.
class LocalServiceRoadsOnDesktop : public testing::Test {
protected:
    void SetUp() override
    {
        const auto model = requireModel(speechModel);
        if (model.isEmpty())
            GTEST_SKIP() << "no speech model";
        local::LocalService::Options options;
        options.dataFolder = data.folder.filePath("state");
        options.transcriber = lendSpeechModel(model);
        service = std::make_unique<local::LocalService>(std::move(options), clock);
        ASSERT_TRUE(service->listen());
        session = std::make_unique<ServiceSession>(
            Endpoints{.apiOrigin = QUrl(QString("http://127.0.0.1:%1").arg(service->port()))}, clock,
            QList<QSslCertificate>());
        auth = std::make_unique<AuthManager>(data.settings, data.keychain, *session);
        const auto issued = service->sessions().issue(service->account().registerDevice("DEVICE-1"));
        auth->saveWebSession(issued.token, issued.expiresAt.toString(Qt::ISODate), "a@b.c", "apple");
        data.settings.setSelectedLanguages({Language::english});
        data.settings.setSourceLanguage(Language::english);
        tokens = std::make_unique<DeepgramTokenManager>(*auth, *session, clock);
        engine = std::make_unique<VoctoEngine>(
            data.settings, recorder, data.history, data.dictionary, data.snippets, *auth, *tokens, *session, clock);
        socket = std::make_unique<VoctoWebSocket>(*session);
        engine->setWebSocket(socket.get());
        socket->connect(issued.token);
        ASSERT_TRUE(eventually([&] { return socket->isConnected(); }));
    }

    void TearDown() override
    {
        if (engine)
            engine->setWebSocket(nullptr);
    }

    /// Plays the clip into the virtual microphone, sampling the level as the overlay does, with `midway` after a
    /// second and a half.
    void dictateAloud(const std::function<void()>& midway = {})
    {
        await(engine->startRecording());
        ASSERT_EQ(engine->state(), VoctoState::recording) << engine->error().value_or("").toStdString();
        QProcess player;
        player.start("paplay", {"-d", "mic_feed", spokenClip});
        QElapsedTimer elapsed;
        elapsed.start();
        bool pastHalf = false;
        ASSERT_TRUE(eventually([&] {
            recorder.currentLevel();
            if (!pastHalf && elapsed.elapsed() >= 1500 && midway) {
                pastHalf = true;
                midway();
            }
            return player.state() == QProcess::NotRunning;
        }));
        ASSERT_EQ(player.exitCode(), 0) << player.readAllStandardError().toStdString();
        await(engine->stopRecordingAndProcess());
        ASSERT_TRUE(eventually([&] { return engine->state() == VoctoState::idle; }));
    }

    void expectTheWordsSpoken()
    {
        expectTheSpokenWords(engine->lastResult().value_or(""), engine->error().value_or("").toStdString());
    }

    TestData data;
    SystemClock clock;
    PulseSoundServer sound;
    AudioRecorder recorder{sound, clock};
    std::unique_ptr<local::LocalService> service;
    std::unique_ptr<ServiceSession> session;
    std::unique_ptr<AuthManager> auth;
    std::unique_ptr<DeepgramTokenManager> tokens;
    std::unique_ptr<VoctoEngine> engine;
    std::unique_ptr<VoctoWebSocket> socket;
};

TEST_F(LocalServiceRoadsOnDesktop, SpeechIntoTheMicrophoneComesBackStreamed)
{
    dictateAloud();
    expectTheWordsSpoken();
}

TEST_F(LocalServiceRoadsOnDesktop, SpeechIntoTheMicrophoneComesBackInOneGoOverTheSocket)
{
    LogCapture log;
    dictateAloud([&] { socket->connect(*auth->sessionToken()); });
    expectTheWordsSpoken();
    EXPECT_THAT(log.text(), HasText("falling back"));
    EXPECT_FALSE(log.text().contains("WS transcribe failed"));
}

TEST_F(LocalServiceRoadsOnDesktop, SpeechIntoTheMicrophoneComesBackOverHttpsWhenTheSocketIsCut)
{
    dictateAloud([&] { socket->disconnect(); });
    expectTheWordsSpoken();
    EXPECT_FALSE(socket->isConnected());
}

} // namespace
} // namespace vocto
