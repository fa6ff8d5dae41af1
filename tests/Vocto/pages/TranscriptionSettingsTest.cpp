#include "PageWindow.h"
#include "PagesRig.h"
#include "Vocto/pages/settings/TranscriptionSettingsModel.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace vocto {
namespace {

const CleanupModelInfo plain{"qwen", "Qwen 0.5B", 10, "cleanup", QUrl("https://hub.example/qwen.gguf"), false};
const CleanupModelInfo toned{"gemma", "Gemma", 10, "cleanup", QUrl("https://hub.example/gemma.gguf"), true};

void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("GGUF");
}

class TranscriptionSettingsTest : public testing::Test {
protected:
    /// A store whose cleanup models are both downloaded, and whose Ukrainian dictionary is when `withDictionary`.
    ModelManager& models(bool withDictionary)
    {
        const auto ukrainian = *SpellDictionaryCatalog::dictionaryForLanguage(Language::ukrainian);
        const ModelCatalogs catalogs{{plain, toned}, {ukrainian}, {}};
        const ModelFolders folders = ModelManager(rig.data.standard, catalogs, base()).folders();
        touch(folders.cleanupModelFile(plain.id));
        touch(folders.cleanupModelFile(toned.id));
        if (withDictionary) {
            touch(folders.spellAffixFile(ukrainian.id));
            touch(folders.spellWordFile(ukrainian.id));
        }
        m_models = std::make_unique<ModelManager>(rig.data.standard, catalogs, base());
        return *m_models;
    }
    QString base() const { return rig.temporary.filePath("models"); }
    TranscriptionSettingsModel tab(const ModelManager* modelManager)
    {
        return TranscriptionSettingsModel({settings, rig.toneCatalog, modelManager});
    }

    PagesRig rig;
    SettingsManager& settings = rig.data.settings;
    std::unique_ptr<ModelManager> m_models;
};

TEST_F(TranscriptionSettingsTest, TheLastSpokenLanguageStaysAndATickedOneComesLast)
{
    auto model = tab(nullptr);
    EXPECT_EQ(model.languageNames().first(), "Українська");
    EXPECT_EQ(model.languageNames().size(), 7) << "Auto is no spoken language";
    EXPECT_EQ(model.spokenLanguages(), QList<bool>({true, true, false, false, false, false, false}));

    model.setLanguage(4, true); // Español
    model.setLanguage(3, true); // Français
    EXPECT_EQ(settings.selectedLanguages(),
        (Languages{Language::ukrainian, Language::english, Language::spanish, Language::french}));
    model.setLanguage(1, false);
    EXPECT_EQ(settings.selectedLanguages(), (Languages{Language::ukrainian, Language::spanish, Language::french}));
    model.setLanguage(0, false);
    model.setLanguage(4, false);
    model.setLanguage(3, false);
    EXPECT_EQ(settings.selectedLanguages(), (Languages{Language::french})) << "the last one cannot be unticked";
    EXPECT_EQ(model.spokenLanguages().at(3), true);

    settings.defaults().set<QString>("selectedLanguages", "not a list");
    EXPECT_EQ(model.spokenLanguages(), QList<bool>({true, true, false, false, false, false, false}));
}

TEST_F(TranscriptionSettingsTest, ThePickersListEveryLanguageAndStoreTheirChoice)
{
    auto model = tab(nullptr);
    EXPECT_EQ(model.mainLanguageNames().size(), 8);
    EXPECT_EQ(model.mainLanguageNames().first(), "Auto");
    EXPECT_EQ(model.mainLanguage(), 1) << "Ukrainian when nothing is stored";
    model.setMainLanguage(0);
    EXPECT_EQ(settings.sourceLanguage(), Language::automatic);
    EXPECT_EQ(model.targetLanguage(), 1) << "English when nothing is stored";
    model.setTargetLanguage(6);
    EXPECT_EQ(settings.targetLanguage(), Language::russian);
    model.setPasteMethod(2);
    EXPECT_EQ(settings.pasteMethod(), PasteMethod::keystroke);
    model.setPasteMethod(9);
    EXPECT_EQ(settings.pasteMethod(), PasteMethod::keystroke);
    for (const auto& [set, read] :
        std::vector<std::pair<void (TranscriptionSettingsModel::*)(bool), bool (SettingsManager::*)() const>>{
            {&TranscriptionSettingsModel::setTranslateMode, &SettingsManager::translateMode},
            {&TranscriptionSettingsModel::setUseLocalTranscription, &SettingsManager::useLocalTranscription},
            {&TranscriptionSettingsModel::setUseLocalCleanup, &SettingsManager::useLocalCleanup},
            {&TranscriptionSettingsModel::setUseSpellCheck, &SettingsManager::useSpellCheck},
            {&TranscriptionSettingsModel::setUseWindowOCR, &SettingsManager::useWindowOCR},
        }) {
        EXPECT_FALSE((settings.*read)());
        (model.*set)(true);
        EXPECT_TRUE((settings.*read)());
    }
}

TEST_F(TranscriptionSettingsTest, TheToneNoteSaysWhereTheFormattingRuns)
{
    auto& store = models(false);
    const ModelManager idle(rig.data.standard, ModelCatalogs{{plain, toned}, {}, {}}, base());
    struct Case {
        bool localCleanup;
        bool translate;
        QString tone;
        const CleanupModelInfo* active; ///< none: no cleanup model is active
        QString note;
    };
    const std::vector<Case> cases{
        {false, true, "poetic", &plain, ""},
        {true, true, "none", &plain, "Translation uses server processing."},
        {true, false, "poetic", nullptr, "This tone requires server processing. Internet required."},
        {true, false, "none", &plain, ""},
        {true, false, "casual", nullptr, ""},
        {true, false, "casual", &toned, ""},
        {true, false, "formal", &plain,
            "Active model (Qwen 0.5B) doesn't support tones — server processing will be used. Download Gemma to "
            "format tones locally."},
    };
    for (const auto& [localCleanup, translate, tone, active, note] : cases) {
        settings.setUseLocalCleanup(localCleanup);
        settings.setTranslateMode(translate);
        rig.toneCatalog.setCurrentToneID(tone);
        if (active)
            store.activateCleanupModel(*active);
        const auto model = tab(active ? &store : &idle);
        EXPECT_EQ(model.toneNote(), note) << tone.toStdString() << localCleanup << translate;
    }
}

TEST_F(TranscriptionSettingsTest, SpellCheckWarnsOfAMissingDictionaryForTheMainLanguage)
{
    auto& store = models(true);
    auto model = tab(&store);
    EXPECT_EQ(model.spellCheckWarning(), "") << "spell check is off";
    settings.setUseSpellCheck(true);
    EXPECT_EQ(model.spellCheckWarning(), "") << "Ukrainian's dictionary is there";
    settings.setSourceLanguage(Language::automatic);
    EXPECT_EQ(model.spellCheckWarning(), "Dictionary for Auto not downloaded — open the Models tab to download.");
    settings.setSourceLanguage(Language::english);
    EXPECT_THAT(model.spellCheckWarning(), HasText("English"));

    auto without = tab(nullptr);
    settings.setSourceLanguage(Language::ukrainian);
    EXPECT_THAT(without.spellCheckWarning(), HasText("Українська")) << "no models on this machine: no dictionary";
}

TEST_F(TranscriptionSettingsTest, RecognitionOnThisMachineWithoutASpeechModelSaysThatTheServiceHearsInstead)
{
    auto& store = models(false);
    auto model = tab(&store);
    EXPECT_EQ(model.speechModelWarning(), "") << "recognition on this machine is off";
    settings.setUseLocalTranscription(true);
    EXPECT_THAT(model.speechModelWarning(), HasText("goes to the service"));
    EXPECT_THAT(tab(nullptr).speechModelWarning(), HasText("goes to the service"));
    settings.setUseLocalTranscription(false);
    EXPECT_EQ(model.speechModelWarning(), "");
}

TEST_F(TranscriptionSettingsTest, TheTabShowsWhatIsStoredAndTheTranslationTarget)
{
    rig.answerTones(500, "{}");
    auto model = tab(nullptr);
    const LogCapture log;
    PageWindow page;
    page.open("pages/settings/SettingsTranscriptionView.qml", {{"model", QVariant::fromValue(&model)}});
    ASSERT_TRUE(eventually([&] { return rig.toneCatalog.loadFailed(); }));
    drainEvents();
    EXPECT_TRUE(page.showing("tonesFailed"));
    EXPECT_FALSE(page.showing("tone"));
    EXPECT_FALSE(page.showing("targetLanguage"));
    EXPECT_FALSE(page.showing("spellCheckWarning"));

    const auto languages = page.items("language");
    ASSERT_EQ(languages.size(), 7);
    EXPECT_TRUE(languages.at(0)->property("checked").toBool());
    page.click(*languages.at(2));
    EXPECT_EQ(settings.selectedLanguages(), (Languages{Language::ukrainian, Language::english, Language::german}));
    page.click(*languages.at(0));
    page.click(*languages.at(1));
    page.click(*languages.at(2));
    EXPECT_EQ(settings.selectedLanguages(), (Languages{Language::german}));
    EXPECT_TRUE(languages.at(2)->property("checked").toBool()) << "the last language shows as it stays, ticked";
    EXPECT_FALSE(languages.at(0)->property("checked").toBool());

    page.click("translateMode");
    EXPECT_TRUE(settings.translateMode());
    EXPECT_TRUE(page.showing("targetLanguage"));
    page.click("useSpellCheck");
    EXPECT_TRUE(page.showing("spellCheckWarning"));
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

TEST_F(TranscriptionSettingsTest, AToneIsPickedFromAListThatShowsTheServicesNamesAsTheyCame)
{
    rig.signIn();
    rig.answerTones(200, R"({"tones": [{"id": "none", "name": "None", "description": "", "localizedNames": {},
        "localizedDescriptions": {}}, {"id": "formal", "name": "<b>Formal</b>", "description": "",
        "localizedNames": {}, "localizedDescriptions": {}}]})");
    auto model = tab(nullptr);
    const LogCapture log;
    PageWindow page;
    page.open("pages/settings/SettingsTranscriptionView.qml", {{"model", QVariant::fromValue(&model)}});
    ASSERT_TRUE(eventually([&] { return page.showing("tone"); }));
    const auto boxes = page.item("tone")->findChildren<QQuickItem*>();
    const auto box = std::ranges::find_if(
        boxes, [](const QQuickItem* item) { return QString(item->metaObject()->className()).contains("ComboBox"); });
    ASSERT_NE(box, boxes.end());
    page.click(**box);
    auto* list = (*box)->property("popup").value<QObject*>()->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(list);
    const auto rows = [&] {
        QList<QQuickItem*> found;
        const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            for (auto* inner : item->childItems()) {
                if (inner->objectName() == "choice")
                    found << inner;
                walk(inner);
            }
        };
        walk(list);
        return found;
    };
    ASSERT_TRUE(eventually([&] { return rows().size() == 2; }));

    auto* formal = rows().at(1);
    for (auto* text : formal->findChildren<QQuickItem*>())
        if (text->metaObject()->indexOfProperty("textFormat") >= 0)
            EXPECT_EQ(text->property("textFormat").toInt(), 0) << "plain text, not markup";
    page.click(*formal);
    EXPECT_EQ(settings.tone(), "formal");
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

} // namespace
} // namespace vocto
