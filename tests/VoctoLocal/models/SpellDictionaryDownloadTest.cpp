#include "ModelDownloadFixture.h"

namespace vocto {

using SpellDictionaryDownloadTest = ModelDownloadTest;
using File = ScriptedHub::File;

namespace {

constexpr auto systemAffixFile = "/usr/share/hunspell/uk_UA.aff";
constexpr auto systemWordFile = "/usr/share/hunspell/uk_UA.dic";

} // namespace

TEST_F(SpellDictionaryDownloadTest, InstallsBothFilesThatSpellingThenUses)
{
    hub.serve("/dicts/uk.aff", File::fromDisk(systemAffixFile));
    hub.serve("/dicts/uk.dic", File::fromDisk(systemWordFile));
    auto& store = openOnHub();
    QList<double> progress;
    QObject::connect(&store, &ModelManager::changed, [&] {
        if (store.downloadProgress().contains("uk_UA"))
            progress.append(store.downloadProgress().value("uk_UA"));
    });
    EXPECT_FALSE(store.spellDictionaryFiles(Language::ukrainian));

    await(store.downloadSpellDictionary(spellDictionary()));

    EXPECT_TRUE(store.isSpellDictionaryDownloaded("uk_UA"));
    EXPECT_EQ(progress, QList<double>{0.0}) << "dictionaries report no steps between";
    EXPECT_EQ(filesOnDisk(), (QStringList{"spell-dicts/uk_UA.aff", "spell-dicts/uk_UA.dic"}));
    const auto files = store.spellDictionaryFiles(Language::ukrainian);
    ASSERT_TRUE(files);
    EXPECT_EQ(QFileInfo(files->dictionaryPath).size(), QFileInfo(systemWordFile).size());
    EXPECT_FALSE(store.spellDictionaryFiles(Language::english));
    EXPECT_FALSE(store.spellDictionaryFiles(Language::automatic));

    HunspellSpellChecker checker(store, nullptr);
    EXPECT_EQ(await(checker.check("Я прийду завтрра ввечері.", Language::ukrainian)), "Я прийду завтра ввечері.");

    store.deleteSpellDictionary("uk_UA");
    EXPECT_FALSE(store.isSpellDictionaryDownloaded("uk_UA"));
    EXPECT_EQ(filesOnDisk(), QStringList());
    store.deleteSpellDictionary("uk_UA");
}

TEST_F(SpellDictionaryDownloadTest, AFailedWordListTakesTheAffixFileWithIt)
{
    hub.serve("/dicts/uk.aff", File::fromDisk(systemAffixFile));
    auto& store = openOnHub();
    struct Case {
        File wordList;
        const char* message;
    };
    const std::vector<Case> cases = {
        {File::contents("Not found", 404), "uk.dic is not on the server (HTTP 404)."},
        {File::contents("Busy", 503), "The server cannot hand out uk.dic just now (HTTP 503). Try again later."},
        {File::contents(""), "Model verification failed: Empty download: uk.dic"},
        {File::contents("<!DOCTYPE html>\n<html></html>"),
            "uk.dic does not look like a Hunspell .dic file (first line: <!DOCTYPE html>)"},
    };
    for (const auto& each : cases) {
        hub.serve("/dicts/uk.dic", each.wordList);
        EXPECT_THAT(failureOf([&] { await(store.downloadSpellDictionary(spellDictionary())); }), HasText(each.message));
        EXPECT_FALSE(store.isSpellDictionaryDownloaded("uk_UA"));
        EXPECT_TRUE(store.downloadProgress().isEmpty());
        EXPECT_EQ(filesOnDisk(), QStringList()) << each.message;
    }
}

} // namespace vocto
