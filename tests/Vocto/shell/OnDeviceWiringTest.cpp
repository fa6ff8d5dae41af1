#include "Vocto/shell/OnDeviceWiring.h"

#include "Vocto/shell/BoundedShutdown.h"
#include "VoctoKit/dictation/EngineRig.h"
#include "VoctoKit/dictation/RoutingCleanupBackend.h"
#include "VoctoKit/dictation/ServerCleanupBackend.h"
#include "VoctoKit/dictation/ServerTranscriptionBackend.h"
#include "VoctoLocal/cleanup/LocalCleanupBackend.h"
#include "VoctoLocal/ocr/WindowCapture.h"
#include "support/Models.h"

#include <QDir>
#include <QFile>
#include <QPainter>

namespace vocto {
namespace {

constexpr auto speechModelId = "openai_whisper-base";

/// The window in front, showing one line of text.
class FrontWindow final : public WindowCapture {
public:
    QString text = "Quarterly report for Olena";

    std::optional<QImage> captureActiveWindow() const override
    {
        QImage image(480, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QFont font("DejaVu Sans");
        font.setPixelSize(18);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(20, 48, text);
        return image;
    }
};

/// Which backends the engine was left with.
enum class Transcription { server, onDevice };
enum class Cleanup { none, server, routing };

class OnDeviceWiringTest : public testing::Test {
protected:
    QString modelFolder() const { return models.filePath("Vocto"); }

    /// Puts the speech model where the store finds a downloaded one, and names it the active one.
    bool downloadSpeechModel()
    {
        const auto model = requireModel(speechModel);
        if (model.isEmpty())
            return false;
        const auto folder = modelFolder() + "/whisper-models/models/ggerganov/whisper.cpp/" + speechModelId;
        QDir().mkpath(folder);
        EXPECT_TRUE(QFile::copy(model, folder + "/ggml-base.bin"));
        rig.data.standard.set<QString>(QString("speechModelPath_") + speechModelId, folder);
        rig.data.standard.set<QString>("activeSpeechModelId", speechModelId);
        return true;
    }

    OnDeviceWiring& wire()
    {
        wiring = std::make_unique<OnDeviceWiring>(
            OnDeviceWiring::Services{rig.data.settings, rig.data.standard, rig.auth, rig.data.dictionary, rig.session,
                rig.clock, rig.engine, serverBackend, &frontWindow},
            modelFolder());
        return *wiring;
    }

    /// Starts the launch work and waits for its model restore.
    void launch()
    {
        wire().startLaunchWork();
        drainEvents();
        ASSERT_TRUE(eventually([&] { return !wiring->modelManager().isLoadingModel(); }));
        drainEvents();
    }

    Transcription transcription() const
    {
        const auto& backend = rig.engine.transcriptionBackend();
        EXPECT_TRUE(backend == serverBackend || backend->isLocal());
        return backend->isLocal() ? Transcription::onDevice : Transcription::server;
    }

    Cleanup cleanup() const
    {
        const auto* backend = rig.engine.cleanupBackend().get();
        if (!backend)
            return Cleanup::none;
        if (dynamic_cast<const RoutingCleanupBackend*>(backend))
            return Cleanup::routing;
        EXPECT_TRUE(dynamic_cast<const ServerCleanupBackend*>(backend));
        return Cleanup::server;
    }

    EngineRig rig;
    QTemporaryDir models;
    FrontWindow frontWindow;
    std::shared_ptr<ServerTranscriptionBackend> serverBackend = std::make_shared<ServerTranscriptionBackend>(
        rig.auth, rig.data.settings, rig.data.dictionary, rig.data.snippets, rig.session);
    std::unique_ptr<OnDeviceWiring> wiring;
};

TEST_F(OnDeviceWiringTest, FollowsTheSettingsAndTheLoadedSpeechModel)
{
    if (!downloadSpeechModel())
        return;
    auto& settings = rig.data.settings;
    settings.setUseLocalTranscription(true);
    rig.engine.setTranscriptionBackend(serverBackend);
    launch();
    ASSERT_TRUE(wiring->modelManager().loadedSpeechPipeline());

    struct Step {
        const char* change;
        std::function<void()> apply;
        Transcription transcription;
        Cleanup cleanup;
    };
    const std::vector<Step> steps{
        {"restored at launch, on-device cleanup off", [] {}, Transcription::onDevice, Cleanup::server},
        {"on-device cleanup on", [&] { settings.setUseLocalCleanup(true); }, Transcription::onDevice, Cleanup::routing},
        {"on-device cleanup off", [&] { settings.setUseLocalCleanup(false); }, Transcription::onDevice,
            Cleanup::server},
        {"recognition off", [&] { settings.setUseLocalTranscription(false); }, Transcription::server, Cleanup::none},
        {"cleanup switched while recognition is off", [&] { settings.setUseLocalCleanup(true); }, Transcription::server,
            Cleanup::none},
        {"recognition on again", [&] { settings.setUseLocalTranscription(true); }, Transcription::onDevice,
            Cleanup::routing},
        {"the speech model deleted", [&] { wiring->modelManager().deleteSpeechModel(speechModelId); },
            Transcription::server, Cleanup::none},
        {"cleanup switched with recognition on but no model", [&] { settings.setUseLocalCleanup(false); },
            Transcription::server, Cleanup::server},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        EXPECT_EQ(transcription(), step.transcription);
        EXPECT_EQ(cleanup(), step.cleanup);
        // A dictation says that it went to the service although recognition on this machine is on.
        const bool switchedOnWithoutModel =
            settings.useLocalTranscription() && step.transcription == Transcription::server;
        EXPECT_EQ(wiring->recognitionNotice().has_value(), switchedOnWithoutModel);
    }
}

TEST_F(OnDeviceWiringTest, KeepsTheServiceWhenNoSpeechModelLoadsAtLaunch)
{
    rig.data.settings.setUseLocalTranscription(true);
    rig.data.settings.setUseLocalCleanup(true);
    rig.data.standard.set<QString>("activeSpeechModelId", speechModelId);
    rig.engine.setTranscriptionBackend(serverBackend);
    launch();
    EXPECT_FALSE(wiring->modelManager().loadedSpeechPipeline());
    EXPECT_EQ(transcription(), Transcription::server);
    EXPECT_EQ(cleanup(), Cleanup::none);
    EXPECT_THAT(wiring->recognitionNotice().value_or(""), HasText("went to the service"));
    EXPECT_TRUE(wiring->localConfig().isRunning());
}

TEST_F(OnDeviceWiringTest, StaysWithTheServiceWhenRecognitionIsSwitchedOffWhileTheModelLoads)
{
    if (!downloadSpeechModel())
        return;
    rig.data.settings.setUseLocalTranscription(true);
    rig.engine.setTranscriptionBackend(serverBackend);
    wire().startLaunchWork();
    rig.data.settings.setUseLocalTranscription(false);
    ASSERT_TRUE(eventually([&] { return wiring->modelManager().loadedSpeechPipeline() != nullptr; }));
    drainEvents();
    EXPECT_EQ(transcription(), Transcription::server);
    EXPECT_EQ(cleanup(), Cleanup::none);
}

TEST_F(OnDeviceWiringTest, GivesACleanupContextOnlyWithWindowTextAndOnDeviceRecognition)
{
    auto& settings = rig.data.settings;
    auto& wiring = wire();
    rig.data.dictionary.insert({.text = "Olena"});
    settings.setSourceLanguage(Language::english);
    settings.setTone("formal");

    for (const auto& [windowText, onDevice] : {std::pair{false, true}, {true, false}, {false, false}}) {
        settings.setUseWindowOCR(windowText);
        settings.setUseLocalTranscription(onDevice);
        EXPECT_EQ(await(rig.engine.onRecordingStarted()), std::nullopt) << windowText << onDevice;
    }

    settings.setUseWindowOCR(true);
    settings.setUseLocalTranscription(true);
    EXPECT_EQ(await(wiring.recordingStartedContext()),
        (CleanupContext{"Quarterly report for Olena", {"Olena"}, Language::english, "formal"}));
    frontWindow.text.clear();
    EXPECT_EQ(
        await(rig.engine.onRecordingStarted()), (CleanupContext{std::nullopt, {"Olena"}, Language::english, "formal"}));
}

TEST_F(OnDeviceWiringTest, SpellsWithTheDownloadedDictionaryUntilTheSessionIsLostOrTheProgramQuits)
{
    auto& wiring = wire();
    const auto& folders = wiring.modelManager().folders();
    ASSERT_TRUE(QFile::copy("/usr/share/hunspell/uk_UA.aff", folders.spellAffixFile("uk-LO")));
    ASSERT_TRUE(QFile::copy("/usr/share/hunspell/uk_UA.dic", folders.spellWordFile("uk-LO")));
    wiring.modelManager().rescanSpellDictionaries();
    auto& spelling = wiring.spellChecker();
    ASSERT_EQ(rig.engine.spellChecker().get(), &spelling);

    EXPECT_EQ(await(spelling.check("Я прийду завтрра ввечері.", Language::ukrainian)), "Я прийду завтра ввечері.");
    wiring.sessionLost();
    EXPECT_FALSE(spelling.isLoaded(Language::ukrainian));

    await(spelling.check("Я прийду завтрра ввечері.", Language::ukrainian));
    ASSERT_TRUE(spelling.isLoaded(Language::ukrainian));
    // The quit's own budget is for a user's machine; freeing a whole dictionary may take longer on a busy or an
    // instrumented build, and the bound itself is tried with work that never ends.
    EXPECT_TRUE(BoundedShutdown(rig.recorder, wiring.shutdownWork()).run(60s));
    EXPECT_FALSE(spelling.isLoaded(Language::ukrainian));
}

TEST_F(OnDeviceWiringTest, RoutesEachCleanupByWhatTheOnDeviceModelCanDoAtThatMoment)
{
    // A served configuration that has a prompt for the casual tone alone.
    auto served = LocalModelsConfig::embeddedDefaults();
    served.cleanup.tonePrompts = {{"casual", "Rewrite casually."}};
    rig.data.standard.set<QByteArray>(LocalConfigService::cacheKey, json::encode(served));
    const auto cleanupModels = modelFolder() + "/cleanup-models/";
    QDir().mkpath(cleanupModels);
    for (const auto* id : {"qwen2.5-1.5b-instruct-q4_k_m", "gemma-3-4b-it-q4_k_m"})
        QFile(cleanupModels + id + ".gguf").open(QIODevice::WriteOnly);
    auto& wiring = wire();
    auto& settings = rig.data.settings;
    settings.setUseLocalTranscription(true);
    settings.setUseLocalCleanup(true);
    const auto routing = std::dynamic_pointer_cast<RoutingCleanupBackend>(rig.engine.cleanupBackend());
    ASSERT_TRUE(routing) << "the cleanup setting installs the routing even before a speech model loads";
    const auto& catalog = wiring.modelManager().catalogs().cleanupModels;
    const auto model = [&](const QString& id) { return *std::ranges::find(catalog, id, &CleanupModelInfo::id); };

    struct Case {
        const char* situation;
        std::optional<QString> activeModel;
        bool translate;
        std::optional<QString> tone;
        bool onDevice;
    };
    const std::vector<Case> cases{
        {"no tone, no cleanup model", std::nullopt, false, std::nullopt, true},
        {"a tone without a cleanup model", std::nullopt, false, "casual", false},
        {"a tone the model cannot write", "qwen2.5-1.5b-instruct-q4_k_m", false, "casual", false},
        {"a tone the model can write", "gemma-3-4b-it-q4_k_m", false, "casual", true},
        {"a tone the configuration has no prompt for", "gemma-3-4b-it-q4_k_m", false, "formal", false},
        {"translation", "gemma-3-4b-it-q4_k_m", true, "none", false},
    };
    for (const auto& situation : cases) {
        SCOPED_TRACE(situation.situation);
        if (situation.activeModel)
            wiring.modelManager().activateCleanupModel(model(*situation.activeModel));
        settings.setTranslateMode(situation.translate);
        const CleanupContext context{.tone = situation.tone};
        const bool local = dynamic_cast<LocalCleanupBackend*>(&routing->chooseBackend(context)) != nullptr;
        EXPECT_EQ(local, situation.onDevice);
    }
}

TEST_F(OnDeviceWiringTest, UnloadsTheCleanupModelWhenItIsDeletedAndAtTheQuit)
{
    const auto languageModelFile = requireModel(languageModel);
    if (languageModelFile.isEmpty())
        return;
    // The small test model speaks the turns of the first row's family.
    const auto id = QString("qwen2.5-1.5b-instruct-q4_k_m");
    QDir().mkpath(modelFolder() + "/cleanup-models");
    ASSERT_TRUE(QFile::copy(languageModelFile, modelFolder() + "/cleanup-models/" + id + ".gguf"));
    auto& wiring = wire();
    rig.data.settings.setUseLocalTranscription(true);
    rig.data.settings.setUseLocalCleanup(true);
    auto& store = wiring.modelManager();
    store.activateCleanupModel(*std::ranges::find(store.catalogs().cleanupModels, id, &CleanupModelInfo::id));
    const auto cleanup = rig.engine.cleanupBackend();
    const LogCapture log;
    const auto loadAndUnload = [&](qsizetype round, const std::function<void()>& unload) {
        await(cleanup->cleanup("hello how are you today my friend", std::nullopt));
        EXPECT_EQ(log.text().count("Loaded language model " + id), round);
        unload();
        EXPECT_TRUE(eventually([&] { return log.text().count("Unloaded language model " + id) == round; }));
    };
    loadAndUnload(1, [&] { EXPECT_TRUE(BoundedShutdown(rig.recorder, wiring.shutdownWork()).run()); });
    loadAndUnload(2, [&] { store.deleteCleanupModel(id); });
}

} // namespace
} // namespace vocto
