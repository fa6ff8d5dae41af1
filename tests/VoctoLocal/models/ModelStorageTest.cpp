#include "VoctoLocal/models/ModelStorage.h"
#include "ModelStoreFixture.h"

namespace vocto {

using ModelStorageTest = ModelStoreTest;

TEST_F(ModelStorageTest, CountsSpeechAndCleanupModelsButNotDictionariesOrLinkedFiles)
{
    writeModel(repository() + "/openai_whisper-base", 1000);
    write(whisper() + "/.hidden/cache", QByteArray(24, 'c'));
    write(base() + "/cleanup-models/qwen.gguf", QByteArray(300, 'g'));
    write(base() + "/spell-dicts/uk_UA.dic", QByteArray(5000, 'd'));
    write(outside("big"), QByteArray(7000, 'b'));
    link(outside("big"), base() + "/cleanup-models/linked.gguf");

    EXPECT_EQ(open().totalStorageBytes(), 1324);
    EXPECT_EQ(ModelStorage::directorySize(outside("missing")), 0);
}

TEST_F(ModelStorageTest, ReclaimsWhatNoRecordOwns)
{
    const auto kept = writeModel(repository() + "/openai_whisper-base", 1000);
    remember("openai_whisper-base", kept);
    const auto stray = writeModel(whisper() + "/old/deep/openai_whisper-tiny", 2000);
    write(whisper() + "/half/ggml-model.bin.download", QByteArray(100, 'p'));
    for (const auto& name : {"qwen.gguf", "custom.gguf", "shouting.GGUF", "half.gguf.part"})
        write(base() + "/cleanup-models/" + name, QByteArray(50, 'g'));
    write(base() + "/cleanup-models/sub/old.gguf", QByteArray(50, 'g'));
    write(base() + "/spell-dicts/custom.gguf", QByteArray(50, 'g'));
    write(base() + "/cleanup-models/custom.gguf", QByteArray(50, 'g'));
    m_preferences.set<QString>("activeCleanupModelId", "custom");
    auto& store = open();
    store.activateCleanupModel({"custom", "Custom", 50, "", {}, false});

    EXPECT_EQ(await(store.reclaimResidualStorage()), 2200);

    EXPECT_FALSE(QFileInfo::exists(stray));
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_FALSE(QFileInfo::exists(whisper() + "/half/ggml-model.bin.download")) << "an interrupted download";
    for (const auto& name : {"qwen.gguf", "shouting.GGUF", "half.gguf.part"})
        EXPECT_TRUE(QFileInfo::exists(base() + "/cleanup-models/" + name)) << name;
    EXPECT_TRUE(QFileInfo::exists(base() + "/spell-dicts/custom.gguf"));
    EXPECT_FALSE(store.isCleanupModelDownloaded("custom"));
    EXPECT_FALSE(store.activeCleanupModel());
    EXPECT_FALSE(m_preferences.contains("activeCleanupModelId"));
    EXPECT_EQ(store.storageVersion(), 1);

    EXPECT_EQ(await(store.reclaimResidualStorage()), 0);
    EXPECT_EQ(store.storageVersion(), 1);
}

TEST_F(ModelStorageTest, KnowsARememberedFolderHoweverItIsWritten)
{
    const auto folder = writeModel(repository() + "/openai_whisper-base");
    remember("openai_whisper-base", whisper() + "/models/../models/ggerganov/./whisper.cpp/openai_whisper-base/");
    auto& store = open();
    ASSERT_TRUE(store.isSpeechModelDownloaded("openai_whisper-base"));

    EXPECT_EQ(await(store.reclaimResidualStorage()), 0);
    EXPECT_TRUE(QFileInfo::exists(folder));
}

TEST_F(ModelStorageTest, LeavesWhatLinksPointTo)
{
    remember("openai_whisper-base", writeModel(repository() + "/openai_whisper-base"));
    const auto elsewhere = writeModel(outside("home/model"));
    write(outside("home/mine.gguf"), "GGUF");
    link(outside("home"), whisper() + "/linked");
    link(outside("home/mine.gguf"), base() + "/cleanup-models/mine.gguf");
    auto& store = open();

    await(store.reclaimResidualStorage());

    EXPECT_TRUE(QFileInfo::exists(elsewhere + "/ggml-model.bin"));
    EXPECT_TRUE(QFileInfo::exists(outside("home/mine.gguf")));
    EXPECT_FALSE(QFileInfo(base() + "/cleanup-models/mine.gguf").isSymLink()) << "the link itself was an orphan";
}

TEST_F(ModelStorageTest, WithoutSpeechModelsEmptiesTheSpeechFolder)
{
    write(whisper() + "/models/ggerganov/whisper.cpp/.cache/part", QByteArray(10, 'p'));
    auto& store = open();

    EXPECT_EQ(await(store.reclaimResidualStorage()), 10);
    EXPECT_TRUE(QFileInfo(whisper()).isDir());
    EXPECT_TRUE(QDir(whisper()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(ModelStorageTest, WaitsForARunningSpeechDownload)
{
    const auto stray = writeModel(whisper() + "/openai_whisper-tiny");
    write(base() + "/cleanup-models/custom.gguf", "GGUF");
    auto& store = open();

    store.setDownloadProgress("openai_whisper-small", 0.5);
    EXPECT_EQ(await(store.reclaimResidualStorage()), 0);
    EXPECT_TRUE(QFileInfo::exists(stray));
    EXPECT_TRUE(QFileInfo::exists(base() + "/cleanup-models/custom.gguf"));

    store.setDownloadProgress("openai_whisper-small", std::nullopt);
    store.setDownloadProgress("uk_UA", 0.0);
    EXPECT_GT(await(store.reclaimResidualStorage()), 0);
    EXPECT_FALSE(QFileInfo::exists(stray));
}

} // namespace vocto
