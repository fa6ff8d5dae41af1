#include "VoctoLocal/spelling/HunspellSpellChecker.h"
#include "HunspellBridge/HunspellBridge.h"
#include "VoctoLocal/spelling/HunspellHandle.h"
#include "support/TestData.h"
#include "support/Testing.h"

#include <QFile>
#include <QTemporaryDir>

namespace vocto {
namespace {

const SpellDictionaryFiles ukrainian{"uk_UA", "/usr/share/hunspell/uk_UA.aff", "/usr/share/hunspell/uk_UA.dic"};

/// The model store as spelling sees it: the downloaded dictionaries, and how often they were asked for.
class Dictionaries final : public SpellDictionarySource {
public:
    std::optional<SpellDictionaryFiles> spellDictionaryFiles(Language language) const override
    {
        ++requests;
        const auto found = files.find(language);
        return found == files.end() ? std::nullopt : std::optional(found->second);
    }
    void refuseSpellDictionary(const QString& id, const QString& reason) override { refusals[id] = reason; }

    std::map<Language, SpellDictionaryFiles> files{{Language::ukrainian, ukrainian}};
    mutable int requests = 0;
    std::map<QString, QString> refusals;
};

class HunspellSpellCheckerTest : public testing::Test {
protected:
    QString check(const QString& text, Language language = Language::ukrainian)
    {
        return await(checker.check(text, language));
    }

    void addWord(const QString& text) { data.dictionary.insert({.text = text}); }
    void removeWord(const QString& text) { data.dictionary.remove(*data.dictionary.findByText(text)); }

    TestData data;
    Dictionaries dictionaries;
    HunspellSpellChecker checker{dictionaries, &data.dictionary};
};

TEST_F(HunspellSpellCheckerTest, CorrectsAMisspeltUkrainianWordWithItsCase)
{
    EXPECT_EQ(check("Я прийду завтрра ввечері."), "Я прийду завтра ввечері.");
    EXPECT_TRUE(await(checker.isAvailable(Language::ukrainian)));
    EXPECT_EQ(check("Украйнська мова, дякуюю!"), "Українська мова, дякую!");
}

TEST_F(HunspellSpellCheckerTest, LeavesAWordWhoseBestSuggestionsAreEquallyNear)
{
    // A dictionary of its own: how many suggestions the full one finds for a word depends on how fast hunspell runs,
    // since it stops looking after a time.
    QTemporaryDir folder;
    const auto write = [&](const QString& name, const QByteArray& content) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    write("uk.aff", "SET UTF-8\nTRY кітоа\n");
    write("uk.dic", "3\nкіт\nкот\nмій\n");
    dictionaries.files[Language::ukrainian] = {"uk", folder.filePath("uk.aff"), folder.filePath("uk.dic")};
    // "кіт" and "кот" are each one letter away from "кіот": neither is a safe choice.
    EXPECT_EQ(check("мій кіот мій"), "мій кіот мій");
    EXPECT_EQ(check("мій кітт мій"), "мій кіт мій");
}

TEST_F(HunspellSpellCheckerTest, LeavesShortTextsAndNoLanguageAsTheyAre)
{
    const QString decomposed = "cafe\u0301 завтрра";
    EXPECT_EQ(check(decomposed), decomposed);
    EXPECT_EQ(check("   \n "), "   \n ");
    EXPECT_EQ(check("Сьогодні гарна завтрра", Language::automatic), "Сьогодні гарна завтрра");
    EXPECT_EQ(dictionaries.requests, 0);
    EXPECT_FALSE(await(checker.isAvailable(Language::ukrainian)));
    EXPECT_EQ(check("три слова cafe\u0301"), "три слова café");
}

TEST_F(HunspellSpellCheckerTest, LeavesNamesCodesAndLatinWordsAlone)
{
    const QString text = "Привіт iPhone NASA mp3 hello будь-який п’ять";
    EXPECT_EQ(check(text), text);
}

TEST_F(HunspellSpellCheckerTest, PersonalWordsAreRightUntilRemoved)
{
    EXPECT_EQ(check("Я прийду завтрра ввечері"), "Я прийду завтра ввечері");
    addWord("завтрра");
    EXPECT_EQ(check("Я прийду завтрра ввечері"), "Я прийду завтрра ввечері");
    removeWord("завтрра");
    EXPECT_EQ(check("Я прийду завтрра ввечері"), "Я прийду завтра ввечері");
}

TEST_F(HunspellSpellCheckerTest, RemovingAPersonalWordThatTheDictionaryKnowsKeepsItRight)
{
    addWord("завтра");
    EXPECT_EQ(check("Я прийду завтра ввечері"), "Я прийду завтра ввечері");
    removeWord("завтра");
    EXPECT_EQ(check("Я прийду завтра ввечері"), "Я прийду завтра ввечері");
    // Had hunspell forbidden the word, the misspelling would have no suggestion left to take.
    EXPECT_EQ(check("Я прийду завтрра ввечері"), "Я прийду завтра ввечері");
}

TEST(HunspellHandle, ForgetsOnlyTheWordsThatItWasTaught)
{
    // What goes wrong without the care: hunspell forbids a word of its own files once it is removed.
    VoctoHunspell* bare =
        vocto_hunspell_create(ukrainian.affixPath.toUtf8().data(), ukrainian.dictionaryPath.toUtf8().data());
    ASSERT_NE(bare, nullptr);
    vocto_hunspell_add(bare, "завтра");
    vocto_hunspell_remove(bare, "завтра");
    EXPECT_EQ(vocto_hunspell_spell(bare, "завтра"), 0);
    vocto_hunspell_destroy(bare);

    const auto handle = HunspellHandle::open(ukrainian.affixPath, ukrainian.dictionaryPath);
    ASSERT_NE(handle, nullptr);
    for (const QString word : {"завтра", "Завтра", "вокто"}) {
        handle->addPersonalWord(word);
        EXPECT_TRUE(handle->spell(word)) << word.toStdString();
        handle->removePersonalWord(word);
    }
    EXPECT_TRUE(handle->spell("завтра"));
    EXPECT_TRUE(handle->spell("Завтра"));
    EXPECT_FALSE(handle->spell("вокто"));
    handle->addPersonalWord("вокто");
    EXPECT_TRUE(handle->spell("вокто"));
}

TEST(HunspellHandle, RefusesADictionaryWhoseCountsHunspellWouldSizeItsTablesBy)
{
    // Hunspell reserves a table for the count it reads before the lines it counts; these ran it out of memory.
    QTemporaryDir folder;
    QFile affixes(ukrainian.affixPath), words(ukrainian.dictionaryPath);
    ASSERT_TRUE(affixes.open(QIODevice::ReadOnly) && words.open(QIODevice::ReadOnly));
    const auto realAffixes = affixes.readAll();
    const auto realWords = words.readAll();
    const std::vector<std::pair<QByteArray, QByteArray>> cases = {
        {realAffixes, QByteArray(realWords).replace(0, 6, "200000000")},
        {QByteArray(realAffixes).replace("SFX ! Y 3\n", "SFX ! Y 2000000000\n"), realWords},
        {QByteArray(realAffixes).replace("SET UTF-8\n", "SET UTF-8\nREP 1500000000\n"), realWords},
    };
    for (const auto& [affixText, wordText] : cases) {
        QFile affixFile(folder.filePath("uk.aff")), wordFile(folder.filePath("uk.dic"));
        ASSERT_TRUE(affixFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(wordFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        affixFile.write(affixText);
        wordFile.write(wordText);
        affixFile.close();
        wordFile.close();
        EXPECT_EQ(HunspellHandle::open(affixFile.fileName(), wordFile.fileName()), nullptr);
    }
    EXPECT_NE(HunspellHandle::open(ukrainian.affixPath, ukrainian.dictionaryPath), nullptr);
}

TEST_F(HunspellSpellCheckerTest, ADictionaryThatFailsIsNotReopenedUntilItsFailureIsCleared)
{
    QTemporaryDir folder;
    dictionaries.files[Language::ukrainian] = {"uk_UA", folder.filePath("uk.aff"), folder.filePath("uk.dic")};
    LogCapture log;
    EXPECT_EQ(check("я прийду завтрра"), "я прийду завтрра");
    EXPECT_THAT(log.text(), HasText("Failed to load Hunspell for uk_UA; marking failed"));
    EXPECT_TRUE(dictionaries.refusals.empty()) << "files that are missing are not removed as damaged";
    EXPECT_EQ(check("я прийду завтрра"), "я прийду завтрра");
    EXPECT_EQ(dictionaries.requests, 1);

    QFile::copy(ukrainian.affixPath, folder.filePath("uk.aff"));
    QFile::copy(ukrainian.dictionaryPath, folder.filePath("uk.dic"));
    checker.clearFailure(Language::ukrainian);
    EXPECT_EQ(check("я прийду завтрра"), "я прийду завтра");
}

TEST_F(HunspellSpellCheckerTest, AnUnloadedDictionaryOpensAgainWithThePersonalWords)
{
    addWord("завтрра");
    EXPECT_EQ(check("Я прийду завтрра ввечері"), "Я прийду завтрра ввечері");
    checker.unload(Language::ukrainian);
    EXPECT_FALSE(checker.isLoaded(Language::ukrainian));
    EXPECT_EQ(check("Я прийду завтрра ввечері"), "Я прийду завтрра ввечері");
    EXPECT_TRUE(checker.isLoaded(Language::ukrainian));
    checker.reset();
    EXPECT_FALSE(checker.isLoaded(Language::ukrainian));
}

TEST_F(HunspellSpellCheckerTest, NoDownloadedDictionaryLeavesTheTextAndAsksAgainLater)
{
    dictionaries.files.clear();
    EXPECT_EQ(check("я прийду завтрра"), "я прийду завтрра");
    EXPECT_EQ(check("я прийду завтрра"), "я прийду завтрра");
    EXPECT_EQ(dictionaries.requests, 2);
}

TEST_F(HunspellSpellCheckerTest, SurvivesBrokenAndHugeInput)
{
    const QString broken = QString::fromUtf8("гарна \xff\xfe завтрра \xc3 сьогодні");
    EXPECT_EQ(check(broken), QString::fromUtf8("гарна \xff\xfe завтра \xc3 сьогодні"));
    const QString huge = "гарна погода " + QString(20000, u'я') + " " + QString("слово ").repeated(2000);
    EXPECT_EQ(check(huge), huge);
    const QString lone = QString("три слова ") + QChar(0xD800) + "ще";
    EXPECT_EQ(check(lone).size(), lone.size());
}

} // namespace
} // namespace vocto
