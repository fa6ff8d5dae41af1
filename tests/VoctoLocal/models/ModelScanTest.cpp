#include "ModelStoreFixture.h"
#include "VoctoKit/base/Files.h"

namespace vocto {

using ModelScanTest = ModelStoreTest;

TEST_F(ModelScanTest, CreatesTheThreeFolders)
{
    const auto& folders = open().folders();
    EXPECT_EQ(folders.whisper, whisper());
    for (const auto& folder : {folders.whisper, folders.cleanup, folders.spellDictionaries})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    EXPECT_EQ(ModelFolders::at().base, files::dataHome() + "/Vocto");
}

TEST_F(ModelScanTest, TrustsOnlyRememberedFoldersBelowTheSpeechFolderThatHoldAModel)
{
    const auto base = writeModel(repository() + "/openai_whisper-base");
    remember("openai_whisper-base", base);
    remember("openai_whisper-small", repository() + "/openai_whisper-small");
    remember("openai_whisper-medium", writeModel(outside("home/medium")));
    write(repository() + "/openai_whisper-large-v3/ggml-model.bin.download", "partial");
    remember("openai_whisper-large-v3", repository() + "/openai_whisper-large-v3");
    link(writeModel(outside("elsewhere/turbo")), repository() + "/openai_whisper-large-v3_turbo");
    remember("openai_whisper-large-v3_turbo", repository() + "/openai_whisper-large-v3_turbo");
    remember("openai_whisper-large-v3-v20240930", whisper() + "/../../home/medium");

    const auto& store = open();

    EXPECT_EQ(store.downloadedSpeechModels(), QSet<QString>{"openai_whisper-base"});
    EXPECT_EQ(store.speechModelPaths().value("openai_whisper-base"), base);
    EXPECT_FALSE(m_preferences.contains("speechModelPath_openai_whisper-small")) << "its folder is gone";
    EXPECT_TRUE(m_preferences.contains("speechModelPath_openai_whisper-medium")) << "not ours to forget";
    EXPECT_TRUE(m_preferences.contains("speechModelPath_openai_whisper-large-v3"));
}

TEST_F(ModelScanTest, FindsCleanupModelsByTheirExtensionAndDictionariesByBothFiles)
{
    for (const auto& name : {"qwen.gguf", "custom.gguf", ".gguf", "shouting.GGUF", "half.gguf.part"})
        write(base() + "/cleanup-models/" + name, "GGUF");
    write(base() + "/spell-dicts/uk_UA.dic", "words");

    auto& store = open();

    EXPECT_EQ(store.downloadedCleanupModels(), (QSet<QString>{"qwen", "custom", ""}));
    EXPECT_FALSE(store.isSpellDictionaryDownloaded("uk_UA"));
    write(base() + "/spell-dicts/uk_UA.aff", "affixes");
    EXPECT_FALSE(store.spellDictionaryPaths("uk_UA")) << "until the next scan";
    store.rescanSpellDictionaries();
    EXPECT_EQ(store.spellDictionaryPaths("uk_UA"),
        std::pair(base() + "/spell-dicts/uk_UA.aff", base() + "/spell-dicts/uk_UA.dic"));
}

TEST_F(ModelScanTest, ActivatesOnlyDownloadedCatalogCleanupModels)
{
    write(base() + "/cleanup-models/qwen.gguf", "GGUF");
    write(base() + "/cleanup-models/custom.gguf", "GGUF");
    m_preferences.set<QString>("activeCleanupModelId", "custom");
    auto& store = open();

    store.restoreActiveCleanupModel();
    EXPECT_FALSE(store.activeCleanupModel()) << "not in the catalog";

    m_preferences.set<QString>("activeCleanupModelId", "qwen");
    store.restoreActiveCleanupModel();
    EXPECT_EQ(store.activeCleanupModel(), catalogs().cleanupModels[0]);

    store.activateCleanupModel({"gemma", "Gemma", 1, "", {}, true});
    EXPECT_EQ(store.activeCleanupModel()->id, "qwen");
    EXPECT_EQ(m_preferences.value<QString>("activeCleanupModelId"), "qwen");
    EXPECT_EQ(store.cleanupModelURL("gemma"), base() + "/cleanup-models/gemma.gguf");
}

} // namespace vocto
