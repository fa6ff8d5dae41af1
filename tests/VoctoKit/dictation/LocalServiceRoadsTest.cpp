#include "EngineRig.h"

#include "LocalService.h"
#include "SpokenClip.h"
#include "VoctoKit/service/VoctoWebSocket.h"
#include "support/AudioProbe.h"
#include "support/Models.h"

#include <QFile>

namespace vocto {
namespace {

/// The real engine, recorder and socket against the local service with a real speech model, fed with a recording
/// of human speech.
class LocalServiceRoadsTest : public testing::Test {
protected:
    void SetUp() override
    {
        const auto model = requireModel(speechModel);
        if (model.isEmpty())
            GTEST_SKIP() << "no speech model";
        local::LocalService::Options options;
        options.dataFolder = folder.filePath("state");
        options.transcriber = lendSpeechModel(model);
        service = std::make_unique<local::LocalService>(std::move(options), clock);
        ASSERT_TRUE(service->listen());
        rig = std::make_unique<EngineRig>(QUrl(QString("http://127.0.0.1:%1").arg(service->port())));
        const auto session = service->sessions().issue(service->account().registerDevice("DEVICE-1"));
        rig->auth.saveWebSession(session.token, session.expiresAt.toString(Qt::ISODate), "a@b.c", "apple");
        rig->data.settings.setSelectedLanguages({Language::english});
        rig->data.settings.setSourceLanguage(Language::english);
        socket = std::make_unique<VoctoWebSocket>(rig->session);
        rig->engine.setWebSocket(socket.get());
        socket->connect(session.token);
        ASSERT_TRUE(eventually([&] { return socket->isConnected(); }));
        ASSERT_TRUE(socket->streamingUploadEnabled());

        QFile file(spokenClip);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << spokenClip.toStdString();
        speech = audioProbe::decode(file.readAll());
        rig->sound.format = {16000, 1};
    }

    void TearDown() override
    {
        if (rig)
            rig->engine.setWebSocket(nullptr);
    }

    /// Speaks the clip into the microphone, calling `midway` halfway through.
    void dictate(const std::function<void()>& midway = {})
    {
        await(rig->engine.startRecording());
        const auto half = speech.size() / 2;
        rig->speakSamples({speech.begin(), speech.begin() + std::ptrdiff_t(half)});
        if (midway)
            midway();
        rig->speakSamples({speech.begin() + std::ptrdiff_t(half), speech.end()});
        await(rig->engine.stopRecordingAndProcess());
        rig->waitUntilIdle();
    }

    void expectTheWordsSpoken() { expectTheSpokenWords(rig->engine.lastResult().value_or("")); }

    QTemporaryDir folder;
    FakeClock clock;
    std::unique_ptr<local::LocalService> service;
    std::unique_ptr<EngineRig> rig;
    std::unique_ptr<VoctoWebSocket> socket;
    std::vector<float> speech;
};

TEST_F(LocalServiceRoadsTest, StreamedSpeechComesBackAsItsWords)
{
    dictate();
    expectTheWordsSpoken();
    EXPECT_EQ(rig->engine.error(), std::nullopt);
}

TEST_F(LocalServiceRoadsTest, ASessionLostToAReconnectionIsSentAgainInOneGoOverTheSocket)
{
    LogCapture log;
    dictate([&] {
        socket->connect(*rig->auth.sessionToken());
        ASSERT_TRUE(eventually([&] { return socket->isConnected(); }));
    });
    expectTheWordsSpoken();
    EXPECT_THAT(log.text(), HasText("falling back"));
    EXPECT_FALSE(log.text().contains("WS transcribe failed"));
}

TEST_F(LocalServiceRoadsTest, ASocketCutInMidSentenceStillYieldsTheWholeSentenceOverHttps)
{
    dictate([&] { socket->disconnect(); });
    expectTheWordsSpoken();
    EXPECT_FALSE(socket->isConnected());
}

TEST_F(LocalServiceRoadsTest, ATranslationOrAToneTheServiceCannotDoEndsWithItsReason)
{
    struct Case {
        const char* tone;
        bool translate;
        const char* reason;
    };
    for (const auto& [tone, translate, reason] :
        {Case{"formal", false, R"(no tone \"formal\")"}, Case{"none", true, "cannot translate"}}) {
        rig->data.settings.setTone(tone);
        rig->data.settings.setTranslateMode(translate);
        dictate();
        EXPECT_EQ(rig->engine.lastResult(), std::nullopt) << tone;
        EXPECT_THAT(rig->engine.error().value_or(""), HasText(reason));
    }
}

} // namespace
} // namespace vocto
