#include "ModelStoreFixture.h"
#include "VoctoKit/service/ServiceSession.h"
#include "VoctoLocal/cleanup/LocalCleanupBackend.h"
#include "VoctoLocal/config/LocalConfigService.h"
#include "VoctoLocal/spelling/HunspellSpellChecker.h"
#include "support/FakeClock.h"
#include "support/TinyLanguageModel.h"

namespace vocto {

/// Files already on disk whose headers the engines must not be given: they are found when first loaded, and go.
class RefusedModelFilesTest : public ModelStoreTest {};

TEST_F(RefusedModelFilesTest, ACleanupModelThatFailsItsCheckAsItLoadsIsRemovedAndNeverLoadedAgain)
{
    auto model = tinyLanguageModelHead() + QByteArray(32, '\0');
    const auto file = base() + "/cleanup-models/qwen.gguf";
    write(file, model.replace(4, 4, QByteArray("\x07\0\0\0", 4)));
    auto& store = open();
    ASSERT_TRUE(store.isCleanupModelDownloaded("qwen")) << "the scan looks no further than the magic";
    store.activateCleanupModel(catalogs().cleanupModels.front());
    FakeClock clock;
    ServiceSession network{Endpoints{.apiOrigin = QUrl("http://127.0.0.1:9")}, clock, {}};
    LocalConfigService config(m_preferences, network, clock);
    LocalCleanupBackend backend(store, config);
    int changes = 0;
    QObject::connect(&store, &ModelManager::changed, [&] { ++changes; });
    LogCapture log;

    const QString text = "so we will meet on tuesday at the station near the old bridge";
    EXPECT_EQ(await(backend.cleanup(text, std::nullopt)), text);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(store.isCleanupModelDownloaded("qwen"));
    EXPECT_EQ(store.activeCleanupModel(), std::nullopt);
    EXPECT_GT(changes, 0) << "the models page reads the store again";
    EXPECT_THAT(store.refusal("qwen"), testing::AllOf(HasText("GGUF version 7"), HasText("It has been removed")));
    EXPECT_THAT(log.text(), HasText("Removed the cleanup model qwen, which cannot be used"));

    // With the model gone nothing is loaded again, and a new download starts from a clean slate.
    EXPECT_EQ(await(backend.cleanup(text, std::nullopt)), text);
    EXPECT_EQ(log.text().count("Refused the language model"), 1);
    EXPECT_EQ(open().refusal("qwen"), "") << "what was refused is said until the program starts again";
}

TEST_F(RefusedModelFilesTest, ASpellDictionaryThatFailsItsCheckAsItOpensIsRemovedWithBothItsFiles)
{
    QFile affixes("/usr/share/hunspell/uk_UA.aff"), words("/usr/share/hunspell/uk_UA.dic");
    ASSERT_TRUE(affixes.open(QIODevice::ReadOnly) && words.open(QIODevice::ReadOnly));
    // Hunspell would reserve a table for this count of words before reading any of them.
    const auto affixFile = base() + "/spell-dicts/uk_UA.aff", wordFile = base() + "/spell-dicts/uk_UA.dic";
    write(affixFile, affixes.readAll());
    write(wordFile, words.readAll().replace(0, 6, "200000000"));
    auto& store = open();
    ASSERT_TRUE(store.isSpellDictionaryDownloaded("uk_UA"));
    HunspellSpellChecker checker(store, nullptr);
    LogCapture log;

    EXPECT_EQ(await(checker.check("я прийду завтрра", Language::ukrainian)), "я прийду завтрра");
    EXPECT_FALSE(QFileInfo::exists(affixFile));
    EXPECT_FALSE(QFileInfo::exists(wordFile));
    EXPECT_FALSE(store.isSpellDictionaryDownloaded("uk_UA"));
    EXPECT_EQ(store.spellDictionaryFiles(Language::ukrainian), std::nullopt);
    EXPECT_THAT(store.refusal("uk_UA"),
        testing::AllOf(HasText("uk_UA.dic cannot be used: a word count of 200000000"), HasText("It has been removed")));
    EXPECT_THAT(log.text(), HasText("Removed the spell dictionary uk_UA, which cannot be used"));
}

} // namespace vocto
