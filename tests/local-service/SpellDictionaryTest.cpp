#include "ServiceFixture.h"

#include "VoctoKit/data/Preferences.h"
#include "VoctoLocal/models/ModelManager.h"

#include <QFile>

namespace vocto::local {

namespace {

using SpellDictionaryTest = ServiceTest;

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(SpellDictionaryTest, ServesTheDictionaryThatTheApplicationDownloads)
{
    Preferences preferences(folder.filePath("preferences.json"));
    const QUrl webHost(QString("http://127.0.0.1:%1").arg(port()));
    ModelManager store(
        preferences, {{}, SpellDictionaryCatalog::dictionariesOn(webHost), {}}, folder.filePath("Vocto"));

    await(store.downloadSpellDictionary(store.availableSpellDictionaries().at(0)));

    const auto files = store.spellDictionaryFiles(Language::ukrainian);
    ASSERT_TRUE(files);
    EXPECT_EQ(contentsOf(files->affixPath), contentsOf("/usr/share/hunspell/uk_UA.aff"));
    EXPECT_EQ(contentsOf(files->dictionaryPath), contentsOf("/usr/share/hunspell/uk_UA.dic"));
    EXPECT_EQ(send("GET", "/dicts/uk-LO-6.7.4.dic").status, 404);
}

} // namespace

} // namespace vocto::local
