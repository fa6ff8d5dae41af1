#include "VoctoKit/data/Language.h"
#include "VoctoKit/data/InputModes.h"
#include "VoctoKit/data/ToneDefinition.h"
#include "support/Testing.h"

#include <QScopeGuard>

namespace vocto {
namespace {

using enum Language;

TEST(Language, IsStoredByItsCaseNameExactly)
{
    EXPECT_EQ(fromRawValue<Language>("auto"), automatic);
    EXPECT_EQ(fromRawValue<Language>("russian"), russian);
    for (const auto* name : {"Auto", "English", "uk", ""})
        EXPECT_EQ(fromRawValue<Language>(name), std::nullopt) << name;
    EXPECT_EQ(
        allCases<Language>(), (Languages{automatic, ukrainian, english, german, french, spanish, polish, russian}));
    EXPECT_EQ(json::encode(Languages{ukrainian, automatic}), R"(["ukrainian","auto"])");
    EXPECT_THROW(json::decode<Languages>(R"(["ukrainian","klingon"])"), json::DecodingError);
}

TEST(Language, HasItsCodeAndItsOwnName)
{
    EXPECT_EQ(isoCode(automatic), std::nullopt);
    EXPECT_EQ(isoCode(russian), "ru");
    EXPECT_EQ(isoCode(ukrainian), "uk");
    EXPECT_EQ(displayName(automatic), "Auto");
    EXPECT_EQ(displayName(ukrainian), QString::fromUtf8("Українська"));
    EXPECT_EQ(displayName(french), QString::fromUtf8("Français"));
    EXPECT_EQ(displayName(spanish), QString::fromUtf8("Español"));
    EXPECT_EQ(languageForCode("pl"), polish);

    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    QLocale::setDefault(QLocale("uk_UA"));
    EXPECT_EQ(displayName(automatic), "Авто");
    EXPECT_EQ(displayName(english), "English");
}

TEST(Language, PrimaryCodeNamesTheOneLanguageBesidesEnglish)
{
    const std::vector<std::pair<Languages, QString>> cases{
        {{ukrainian, english}, "uk"},
        {{english}, "en"},
        {{english, german, automatic}, "de"},
        {{automatic}, ""},
        {{}, ""},
        {{ukrainian, german}, ""},
        {{polish, polish}, ""},
        {{english, english}, ""},
        {{english, automatic}, ""},
    };
    for (const auto& [languages, code] : cases)
        EXPECT_EQ(primaryCode(languages), code) << json::encode(languages).toStdString();
}

TEST(InputModes, MatchTheirStoredNamesExactly)
{
    EXPECT_EQ(fromRawValue<HotkeyMode>("toggle"), HotkeyMode::toggle);
    EXPECT_EQ(fromRawValue<HotkeyMode>("Toggle"), std::nullopt);
    EXPECT_EQ(fromRawValue<PasteMethod>("charInput"), PasteMethod::charInput);
    EXPECT_EQ(fromRawValue<PasteMethod>("charinput"), std::nullopt);
    EXPECT_EQ(rawValue(PasteMethod::automatic), "auto");
}

class Tones : public testing::Test {
protected:
    ~Tones() override { QLocale::setDefault(QLocale::c()); }

    static ToneDefinition tone(QMap<QString, QString> names)
    {
        return {"formal", "Formal", "Polite", std::move(names), {}};
    }
};

TEST_F(Tones, ShowTheNameOfTheLocalesLanguageWithoutFallingBackToEnglish)
{
    const auto ukrainianOnly = tone({{"uk", QString::fromUtf8("Офіційний")}});
    const auto both = tone({{"uk", QString::fromUtf8("Офіційний")}, {"en", "Formal (en)"}});

    QLocale::setDefault(QLocale("uk_UA"));
    EXPECT_EQ(ukrainianOnly.localizedName(), QString::fromUtf8("Офіційний"));
    QLocale::setDefault(QLocale("de_DE"));
    EXPECT_EQ(both.localizedName(), "Formal");
    QLocale::setDefault(QLocale("en_GB"));
    EXPECT_EQ(ukrainianOnly.localizedName(), "Formal");
    QLocale::setDefault(QLocale::c()); // a locale without a language
    EXPECT_EQ(both.localizedName(), "Formal (en)");
    EXPECT_EQ(both.localizedDescription(), "Polite");
    EXPECT_EQ(tone({{"en", ""}}).localizedName(), "");
}

TEST_F(Tones, AreEqualWhenAllFiveFieldsAre)
{
    auto other = tone({{"uk", "a"}, {"de", "b"}});
    EXPECT_EQ(tone({{"de", "b"}, {"uk", "a"}}), other);
    other.localizedDescriptions.insert("uk", "c");
    EXPECT_NE(tone({{"uk", "a"}, {"de", "b"}}), other);
}

TEST_F(Tones, AnAnswerDecodesWholeOrNotAtAll)
{
    const QByteArray answer = R"({"tones": [
        {"id": "none", "name": "None", "description": "", "localizedNames": {}, "localizedDescriptions": {}, "x": 1},
        {"id": "formal", "name": "Formal", "description": "Polite", "localizedNames": {"uk": "Офіційний"},
         "localizedDescriptions": {"uk": "Ввічливо"}}], "version": 2})";
    const auto tones = json::decode<TonesResponse>(answer).tones;
    ASSERT_EQ(tones.size(), 2);
    EXPECT_TRUE(tones[0].localizedNames.isEmpty());
    EXPECT_EQ(tones[1].localizedDescriptions.value("uk"), QString::fromUtf8("Ввічливо"));

    auto broken = answer;
    broken.replace(R"(, "localizedDescriptions": {}, "x": 1)", "");
    EXPECT_THAT(failureOf([&] { json::decode<TonesResponse>(broken); }),
        HasText(R"("tones.0.localizedDescriptions" is missing)"));
    EXPECT_THROW(json::decode<TonesResponse>(R"({"tones": {}})"), json::DecodingError);
}

} // namespace
} // namespace vocto
