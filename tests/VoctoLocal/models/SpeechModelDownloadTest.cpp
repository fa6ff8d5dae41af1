#include "ModelDownloadFixture.h"
#include "VoctoLocal/speech/SpeechPipeline.h"
#include "support/Models.h"

namespace vocto {

using SpeechModelDownloadTest = ModelDownloadTest;
using File = ScriptedHub::File;

namespace {

constexpr auto basePath = "/ggerganov/whisper.cpp/resolve/main/ggml-base.bin";
const SpeechModelInfo whisperBase{"openai_whisper-base", "Whisper Base"};

} // namespace

TEST_F(SpeechModelDownloadTest, DownloadsTheRealModelThatThenLoads)
{
    const auto model = requireModel(speechModel);
    if (model.isEmpty())
        return;
    hub.serve(basePath, File::fromDisk(model));
    auto& store = openOnHub();

    await(store.downloadSpeechModel(whisperBase));

    const auto folder = repository() + "/openai_whisper-base";
    EXPECT_EQ(store.speechModelPaths().value("openai_whisper-base"), folder);
    EXPECT_EQ(m_preferences.value<QString>("speechModelPath_openai_whisper-base"), folder);
    EXPECT_EQ(
        filesOnDisk(), QStringList{"whisper-models/models/ggerganov/whisper.cpp/openai_whisper-base/ggml-base.bin"});
    EXPECT_TRUE(store.downloadProgress().isEmpty());
    EXPECT_FALSE(store.activeSpeechModel()) << "a download does not activate the model";

    await(store.activateSpeechModel(whisperBase));
    ASSERT_TRUE(store.loadedSpeechPipeline());
    EXPECT_EQ(store.loadedSpeechPipeline()->modelPath(), folder + "/ggml-base.bin");

    await(store.downloadSpeechModel(whisperBase));
    EXPECT_EQ(hub.requestCount(basePath), 1);
}

TEST_F(SpeechModelDownloadTest, AFileThatIsNoWholeModelIsRefusedAndRemoved)
{
    const auto whole = speechModelBytes();
    struct Case {
        const char* name;
        File file;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"whole", File::contents(whole), ""},
        {"truncated after its header", File::contents(whole.chopped(1000)), "ggml-base.bin is incomplete or damaged"},
        {"an HTML page", File::contents("<!DOCTYPE html><html></html>"),
            "Invalid speech model magic bytes: 3c21444f in ggml-base.bin"},
        {"missing", File::contents("Entry not found", 404), "ggml-base.bin is not on the server (HTTP 404)."},
        {"forbidden", File::contents("Access denied", 403),
            "The server does not let this computer download ggml-base.bin (HTTP 403)."},
    };
    auto& store = openOnHub();
    for (const auto& each : cases) {
        hub.serve(basePath, each.file);
        const auto failure = failureOf([&] { await(store.downloadSpeechModel(whisperBase)); });
        if (*each.message == '\0') {
            EXPECT_EQ(failure, "") << each.name;
            EXPECT_TRUE(store.isSpeechModelDownloaded(whisperBase.id)) << "the little model is a model";
            store.deleteSpeechModel(whisperBase.id);
            continue;
        }
        EXPECT_THAT(failure, HasText(each.message)) << each.name;
        EXPECT_FALSE(store.isSpeechModelDownloaded(whisperBase.id)) << each.name;
        EXPECT_FALSE(m_preferences.contains("speechModelPath_openai_whisper-base")) << each.name;
        EXPECT_TRUE(store.downloadProgress().isEmpty()) << each.name;
        EXPECT_EQ(filesOnDisk(), QStringList()) << each.name;
        EXPECT_FALSE(QFileInfo::exists(repository())) << each.name << ": no empty folder stays";
    }
}

TEST_F(SpeechModelDownloadTest, AnInterruptedDownloadIsNeverTakenForAModel)
{
    hub.serve(basePath, File::contents(speechModelBytes()).stallAfter(100));
    auto& store = openOnHub();
    auto download = store.downloadSpeechModel(whisperBase);
    ASSERT_TRUE(eventually(
        [&] { return !filesOnDisk().isEmpty() && QFileInfo(base() + '/' + filesOnDisk().at(0)).size() == 100; }));

    m_preferences.set<QString>("speechModelPath_openai_whisper-base", repository() + "/openai_whisper-base");
    ModelManager later(m_preferences, catalogs(), this->base());
    EXPECT_FALSE(later.isSpeechModelDownloaded(whisperBase.id)) << "as after a kill: the folder holds no model";

    store.cancelDownload(whisperBase.id);
    EXPECT_THAT(failureOf([&] { await(std::move(download)); }), HasText("was cancelled"));
    EXPECT_EQ(filesOnDisk(), QStringList());
}

TEST_F(SpeechModelDownloadTest, ADownloadStartedWhileStorageIsReclaimedKeepsItsFiles)
{
    hub.serve(basePath, File::contents(speechModelBytes()));
    write(whisper() + "/models/ggerganov/whisper.cpp/.cache/part", QByteArray(10, 'p'));
    auto& store = openOnHub();

    // Without a speech model the reclaim empties "whisper-models", which the download is about to write into.
    auto reclaim = store.reclaimResidualStorage();
    auto download = store.downloadSpeechModel(whisperBase);

    EXPECT_EQ(await(std::move(reclaim)), 10);
    EXPECT_EQ(failureOf([&] { await(std::move(download)); }), "");
    EXPECT_TRUE(store.isSpeechModelDownloaded(whisperBase.id));
    EXPECT_EQ(
        filesOnDisk(), QStringList{"whisper-models/models/ggerganov/whisper.cpp/openai_whisper-base/ggml-base.bin"});
}

TEST_F(SpeechModelDownloadTest, RefusesAnIdOutsideTheCatalog)
{
    auto& store = openOnHub();
    EXPECT_THAT(failureOf([&] { await(store.downloadSpeechModel({"../../escape", "x"})); }),
        HasText("not a speech model that can be downloaded"));
    EXPECT_TRUE(store.downloadProgress().isEmpty());
}

} // namespace vocto
