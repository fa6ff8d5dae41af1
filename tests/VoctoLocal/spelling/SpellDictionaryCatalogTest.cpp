#include "VoctoLocal/spelling/SpellDictionaryCatalog.h"
#include "support/Testing.h"

namespace vocto {

TEST(SpellDictionaryCatalogTest, HasTheUkrainianDictionaryOnTheWebHost)
{
    const auto list = SpellDictionaryCatalog::dictionariesOn(QUrl("https://vocto.example/"));
    ASSERT_EQ(list.size(), 1U);
    EXPECT_EQ(list.at(0).affURL.toString(), "https://vocto.example/dicts/uk-LO-6.7.5.aff");
    EXPECT_EQ(list.at(0).dicURL.toString(), "https://vocto.example/dicts/uk-LO-6.7.5.dic");
    EXPECT_EQ(SpellDictionaryCatalog::dictionaryForLanguage(Language::ukrainian)->id, "uk-LO");
    for (const auto language : {Language::english, Language::russian, Language::automatic})
        EXPECT_FALSE(SpellDictionaryCatalog::dictionaryForLanguage(language));
}

TEST(SpellDictionaryCatalogTest, GoesToJSONAndBackWithEveryKeyRequired)
{
    const auto dictionary = SpellDictionaryCatalog::dictionaries().at(0);
    const auto encoded = json::encode(dictionary);
    EXPECT_EQ(json::decode<SpellDictionaryInfo>(encoded), dictionary);
    for (const auto* key : {"id", "name", "language", "sizeBytes", "affURL", "dicURL", "version"}) {
        auto object = json::parse(encoded).toObject();
        object.remove(key);
        EXPECT_FALSE(json::tryDecode<SpellDictionaryInfo>(json::serialize(object))) << key;
    }
}

} // namespace vocto
