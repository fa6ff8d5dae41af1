#include "VoctoLocal/cleanup/LocalCleanupBackend.h"
#include "VoctoKit/data/Preferences.h"
#include "VoctoKit/service/ServiceSession.h"
#include "VoctoLocal/cleanup/ReplyChecks.h"
#include "VoctoLocal/config/LocalConfigService.h"
#include "VoctoLocal/models/ModelManager.h"
#include "support/FakeClock.h"
#include "support/Models.h"
#include "support/Testing.h"

#include <QDir>
#include <QFile>

namespace vocto {
namespace {

const CleanupModelInfo smollm{"smollm2", "SmolLM2", 1, "a small model", QUrl("https://hub.example/smollm2.gguf"), true};

/// The backend over a real model store, whose active model is the small test model, and the configuration that the
/// service would have served.
class LocalCleanupBackendTest : public testing::Test {
protected:
    void SetUp() override { model = requireModel(languageModel); }

    QString modelFile() const { return folder.filePath("Vocto/cleanup-models/smollm2.gguf"); }

    /// Opens everything with the configuration changed by `change`; the model is active unless there is no file.
    LocalCleanupBackend& open(const std::function<void(LocalModelsConfig&)>& change = {})
    {
        auto config = LocalModelsConfig::embeddedDefaults();
        if (change)
            change(config);
        preferences.set<QByteArray>(LocalConfigService::cacheKey, json::encode(config));
        configService = std::make_unique<LocalConfigService>(preferences, network, clock);
        models = std::make_unique<ModelManager>(preferences, ModelCatalogs{{smollm}, {}}, folder.filePath("Vocto"));
        models->activateCleanupModel(smollm);
        backend = std::make_unique<LocalCleanupBackend>(*models, *configService);
        return *backend;
    }
    void installModel() const
    {
        QDir().mkpath(QFileInfo(modelFile()).path());
        ASSERT_TRUE(QFile::link(model, modelFile()));
    }
    QString cleanup(const QString& text, std::optional<CleanupContext> context = std::nullopt)
    {
        return await(backend->cleanup(text, std::move(context)));
    }
    int loads() const { return static_cast<int>(log.text().count("Loaded language model")); }

    QString model;
    QTemporaryDir folder;
    Preferences preferences{folder.filePath("standard.json")};
    FakeClock clock;
    ServiceSession network{Endpoints{.apiOrigin = QUrl("http://127.0.0.1:9")}, clock, {}};
    std::unique_ptr<LocalConfigService> configService;
    std::unique_ptr<ModelManager> models;
    std::unique_ptr<LocalCleanupBackend> backend;
    LogCapture log;
};

TEST_F(LocalCleanupBackendTest, TextTooShortForTheModelComesBackTrimmedWithoutLoadingIt)
{
    if (model.isEmpty())
        return;
    installModel();
    open();
    EXPECT_EQ(cleanup("  word  "), "word");
    EXPECT_EQ(cleanup(" \n \n "), "");
    EXPECT_EQ(cleanup("one\ntwo\nthree"), "one\ntwo\nthree") << "line breaks part no words";
    EXPECT_EQ(loads(), 0);
    EXPECT_EQ(backend->currentCleanupModelId(), std::nullopt);
}

TEST_F(LocalCleanupBackendTest, WithoutAnActiveModelTheTrimmedTextComesBack)
{
    if (model.isEmpty())
        return;
    open();
    ASSERT_EQ(models->activeCleanupModel(), std::nullopt);
    EXPECT_EQ(cleanup(" we meet at noon ", CleanupContext{.tone = "casual"}), "we meet at noon");
    EXPECT_EQ(loads(), 0);
}

TEST_F(LocalCleanupBackendTest, TheModelsReplyReachesTheUserOnlyWhenItKeepsEveryWord)
{
    if (model.isEmpty())
        return;
    installModel();
    open([](LocalModelsConfig& config) {
        config.cleanup.systemPrompt = "Repeat the user's text with a full stop at the end. Return ONLY the text.";
        config.cleanup.maxContextTokens = 512;
    });
    const QString raw = "the capital of france is paris";
    // A loaded model answers the same prompt the same way; another hint loads it anew, with another seed.
    for (int run = 0; run < 8; ++run) {
        const CleanupContext context{.dictionaryHints = {QString("Hint%1").arg(run)}, .language = Language::english};
        const auto result = cleanup(raw + "  ", context);
        if (result != raw)
            EXPECT_EQ(replies::checkCleanup(raw, result, {}, 1.0), std::nullopt) << result.toStdString();
    }
    EXPECT_GT(log.text().count("Cleanup: <private> → <private>"), 0) << log.text().toStdString();
    EXPECT_EQ(backend->currentCleanupModelId(), "smollm2");
}

TEST_F(LocalCleanupBackendTest, ARewriteThatLosesTheWritingSystemOrTheLengthGivesTheInput)
{
    if (model.isEmpty())
        return;
    installModel();
    open([](LocalModelsConfig& config) { config.cleanup.maxContextTokens = 512; });
    const QString raw = "Привіт, друже, ми зустрінемося завтра о дев'ятій ранку біля вокзалу";
    const auto result = cleanup(raw, CleanupContext{.language = Language::ukrainian, .tone = "formal"});
    if (result != raw) {
        EXPECT_EQ(replies::checkToneLength(raw, result), std::nullopt) << result.toStdString();
        EXPECT_EQ(replies::checkToneScripts(raw, result), std::nullopt) << result.toStdString();
    }
}

TEST_F(LocalCleanupBackendTest, AModelFileThatIsGoneOrBrokenGivesTheInput)
{
    if (model.isEmpty())
        return;
    installModel();
    open([](LocalModelsConfig& config) { config.cleanup.maxContextTokens = 256; });
    const QString raw = "we meet at noon today";
    const auto failedLoads = [&] { return log.text().count("Failed to init LLM from"); };
    cleanup(raw);
    ASSERT_EQ(loads(), 1);
    // The loaded model outlives its file; the next load finds none.
    ASSERT_TRUE(QFile::remove(modelFile()));
    cleanup(raw);
    EXPECT_EQ(failedLoads(), 0);
    await(backend->unloadModel());
    EXPECT_EQ(cleanup(raw), raw);
    EXPECT_EQ(failedLoads(), 1);
    EXPECT_THAT(log.text(), HasText("LLM load/generate failed, returning raw text"));

    QFile source(model), broken(modelFile());
    ASSERT_TRUE(source.open(QIODevice::ReadOnly) && broken.open(QIODevice::WriteOnly));
    broken.write(source.read(2'000'000));
    broken.close();
    EXPECT_EQ(cleanup(raw), raw);
    EXPECT_THAT(log.text(), HasText("a tensor lies beyond the end of the file"));
    EXPECT_FALSE(QFileInfo::exists(modelFile())) << "a cut file never loads: it goes, as a missing one cannot";
    EXPECT_FALSE(models->isCleanupModelDownloaded(smollm.id));
}

TEST_F(LocalCleanupBackendTest, AServedContextSizeOutOfRangeBreaksNothing)
{
    if (model.isEmpty())
        return;
    installModel();
    for (const auto context : {-1LL, 0LL, 12LL, 1'000'000'000'000LL}) {
        open([&](LocalModelsConfig& config) { config.cleanup.maxContextTokens = context; });
        const auto result = cleanup("we meet at noon today");
        if (context <= 12)
            EXPECT_EQ(result, "we meet at noon today") << context;
    }
    EXPECT_EQ(log.text().count("Failed to init LLM from"), 2) << "no context to load with";
}

TEST_F(LocalCleanupBackendTest, ADiagnosisTellsWhatEachStageGave)
{
    if (model.isEmpty())
        return;
    open();
    EXPECT_EQ(await(backend->diagnose(" ", std::nullopt)).fallbackReason, "Empty input");
    const auto inactive = await(backend->diagnose("we meet at noon", "casual"));
    EXPECT_EQ(inactive.fallbackReason, "No cleanup model active — activate one in Text Cleanup section");
    EXPECT_EQ(inactive.finalOutput, "we meet at noon");

    installModel();
    open([](LocalModelsConfig& config) { config.cleanup.maxContextTokens = 512; });
    const auto run = await(backend->diagnose(" the capital of france is paris ", std::nullopt));
    EXPECT_EQ(run.input, " the capital of france is paris ");
    EXPECT_EQ(run.activeModelId, "smollm2");
    EXPECT_EQ(run.systemPrompt, LocalModelsConfig::embeddedDefaults().cleanup.systemPrompt);
    if (run.fallbackReason) {
        EXPECT_EQ(run.finalOutput, "the capital of france is paris") << run.fallbackReason->toStdString();
    } else {
        ASSERT_TRUE(run.sanitizedOutput);
        EXPECT_EQ(run.finalOutput, *run.sanitizedOutput);
        EXPECT_TRUE(run.rawLLMOutput);
    }
    EXPECT_EQ(backend->currentCleanupModelId(), std::nullopt) << "a diagnosis is no cleanup";
}

} // namespace
} // namespace vocto
