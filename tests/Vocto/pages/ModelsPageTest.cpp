#include "PageWindow.h"
#include "PagesRig.h"
#include "Vocto/pages/models/ModelsModel.h"
#include "VoctoKit/data/Preferences.h"
#include "VoctoKit/dictation/RoutingCleanupBackend.h"
#include "VoctoLocal/models/SpeechModelCatalog.h"
#include "support/Models.h"
#include "support/ScriptedHub.h"

#include <QDir>
#include <QFile>

#include <filesystem>

namespace vocto {
namespace {

constexpr auto qwenPath = "/q/qwen-GGUF/resolve/main/qwen.gguf";
constexpr auto base = "openai_whisper-base";
constexpr auto small = "openai_whisper-small";

void write(const QString& path, qsizetype size, const QByteArray& start = "GGUF")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(start + QByteArray(size - start.size(), 'w'));
}

/// A models page over a real store in a folder of its own, beside a real engine.
class ModelsPageTest : public testing::Test {
protected:
    QString folder(const QString& name) const { return m_folder.filePath("Vocto/" + name); }
    QString speechFolder(const QString& id) const
    {
        return folder("whisper-models/models/ggerganov/whisper.cpp/" + id);
    }

    /// A speech model on disk as a download leaves it, though no engine could load this one.
    void placeSpeechModel(const QString& id, qsizetype size = 1000)
    {
        write(speechFolder(id) + "/ggml-model.bin", size, "lmgg");
        preferences.set<QString>("speechModelPath_" + id, speechFolder(id));
    }
    /// The model of the tests, under that id; false when it cannot be had.
    bool placeRealSpeechModel(const QString& id)
    {
        const auto model = requireModel(speechModel);
        if (model.isEmpty())
            return false;
        QDir().mkpath(speechFolder(id));
        // The store takes no link for a model; a second name of the same file spares the copy.
        const auto file = speechFolder(id) + "/ggml-base.bin";
        std::error_code failure;
        std::filesystem::create_hard_link(model.toStdString(), file.toStdString(), failure);
        if (failure)
            EXPECT_TRUE(QFile::copy(model, file));
        preferences.set<QString>("speechModelPath_" + id, speechFolder(id));
        return true;
    }
    ModelsModel& open()
    {
        makePage();
        page->appear();
        return *page;
    }
    /// The page's model over a store whose catalogs point at the hub.
    void makePage()
    {
        store = std::make_unique<ModelManager>(
            preferences, ModelCatalogs{{qwen, gemma}, {dictionary}, hub.origin()}, folder(""));
        spellChecker = std::make_unique<HunspellSpellChecker>(*store, nullptr);
        page = std::make_unique<ModelsModel>(ModelRowModel::Services{*store, rig.engine, spellChecker.get()});
    }
    ModelRowModel& row(const QString& id) const
    {
        for (const auto& rows : {page->speechRowList(), page->cleanupRowList(), page->dictionaryRowList()})
            for (auto* row : rows)
                if (row->id() == id)
                    return *row;
        throw std::logic_error("no row " + id.toStdString());
    }
    void record()
    {
        rig.signIn();
        detach(rig.engine.startRecording());
        ASSERT_TRUE(eventually([&] { return rig.engine.state() == VoctoState::recording; }));
    }
    void stopRecording()
    {
        rig.recorder.stopRecording();
        detach(rig.engine.stopRecordingAndProcess());
        ASSERT_TRUE(eventually([&] { return rig.engine.state() == VoctoState::idle; }));
    }

    PagesRig rig;
    ScriptedHub hub;
    const CleanupModelInfo qwen{"qwen", "Qwen", 10, "Lightweight", hub.url(qwenPath), false};
    const CleanupModelInfo gemma{"gemma", "Gemma", 20, "", hub.url("/g/gemma-GGUF/resolve/main/gemma.gguf"), true};
    const SpellDictionaryInfo dictionary{"uk-LO", "Українська", Language::ukrainian, 9'131'083,
        hub.url("/dicts/uk-LO-6.7.5.aff"), hub.url("/dicts/uk-LO-6.7.5.dic"), "6.7.5"};
    QTemporaryDir m_folder;
    Preferences preferences{m_folder.filePath("preferences.json")};
    std::unique_ptr<ModelManager> store;
    std::unique_ptr<HunspellSpellChecker> spellChecker;
    std::unique_ptr<ModelsModel> page;
};

TEST_F(ModelsPageTest, EachRowSaysWhatItsEntryIsOnOneLine)
{
    open();
    struct Case {
        SpeechModelInfo model;
        QString details;
    };
    const std::vector<Case> cases{
        {{"a", "A", 75'000'000, true, "Fast"}, "72 MB · Fast"},
        {{"b", "B", std::nullopt, true, "Fast"}, "· Fast"},
        {{"c", "C", std::nullopt, true, ""}, ""},
        {{"d", "D", 1'610'612'736, true, ""}, "1.5 GB"},
        {{"e", "E", 1'073'322'393, true, ""}, "1024 MB"},
    };
    for (const auto& [model, details] : cases)
        EXPECT_EQ(ModelRowModel(model, {*store, rig.engine, nullptr}).details(), details) << model.id.toStdString();
    EXPECT_EQ(row("qwen").details(), "0 MB · Lightweight");
    EXPECT_EQ(row("gemma").details(), "0 MB");
    EXPECT_TRUE(row("gemma").supportsTones());
    EXPECT_FALSE(row("qwen").supportsTones());

    const auto catalog = SpeechModelCatalog::fetchModels();
    ASSERT_EQ(page->speechRowCount(), static_cast<int>(catalog.size()));
    EXPECT_EQ(page->speechRowList().front()->name(), catalog.front().name);
    EXPECT_EQ(page->speechRowList().front()->details(),
        modelSizeText(*catalog.front().sizeBytes) + " · " + catalog.front().description)
        << "the size that is really downloaded";
}

TEST_F(ModelsPageTest, TheStorageLineCountsTheModelFoldersAndFollowsEachChange)
{
    const std::vector<std::pair<qint64, QString>> figures{{0, "Storage used: 0 MB"},
        {1'073'322'393, "Storage used: 1024 MB"}, {1'073'741'824, "Storage used: 1.0 GB"},
        {5'368'709'120, "Storage used: 5.0 GB"}};
    for (const auto& [bytes, text] : figures)
        EXPECT_EQ(ModelsModel::storageUsedText(bytes), text) << bytes;

    placeSpeechModel(base, 2 * 1048576);
    write(folder("cleanup-models/qwen.gguf"), 1048576);
    write(folder("spell-dicts/uk-LO.dic"), 5 * 1048576);
    auto& model = open();
    ASSERT_TRUE(eventually([&] { return model.storageUsedText() == "Storage used: 3 MB"; }))
        << model.storageUsedText().toStdString();

    row(base).remove();
    EXPECT_TRUE(eventually([&] { return model.storageUsedText() == "Storage used: 1 MB"; }))
        << "without opening the page again";
}

TEST_F(ModelsPageTest, OpeningThePageDeletesWhatNoModelOwnsAndSaysHowMuch)
{
    placeSpeechModel(base, 1000);
    write(folder("whisper-models/models/ggerganov/whisper.cpp/forgotten/ggml-model.bin"), 3'145'728, "lmgg");
    const LogCapture log;
    auto& model = open();
    EXPECT_TRUE(eventually([&] { return log.text().contains("Reclaimed 3 MB of residual model storage"); }))
        << log.text().toStdString();
    EXPECT_FALSE(QFileInfo::exists(speechFolder("forgotten")));
    EXPECT_TRUE(QFileInfo::exists(speechFolder(base)));

    model.appear();
    // The store reclaims one call after the other: once this one is done, so is the page's.
    EXPECT_EQ(await(store->reclaimResidualStorage()), 0);
    EXPECT_EQ(log.text().count("Reclaimed"), 1) << "nothing freed, nothing said";
}

TEST_F(ModelsPageTest, ACleanupModelIsActivatedAndItsDeletionWaitsWhileTheRoutingCanReachIt)
{
    write(folder("cleanup-models/qwen.gguf"), 100);
    write(folder("cleanup-models/gemma.gguf"), 100);
    open();
    auto& first = row("qwen");
    auto& second = row("gemma");
    EXPECT_EQ(first.phase(), "downloaded");
    EXPECT_TRUE(first.canActivate()) << "choosing a cleanup model loads nothing";
    int changes = 0;
    QObject::connect(&first, &ModelRowModel::changed, [&] { ++changes; });

    first.activate();
    EXPECT_EQ(first.phase(), "active");
    EXPECT_EQ(second.phase(), "downloaded");
    EXPECT_GT(changes, 0);
    EXPECT_TRUE(first.canDelete()) << "no backend may reach for it";

    rig.engine.setCleanupBackend(std::make_shared<RoutingCleanupBackend>(nullptr, nullptr, nullptr));
    EXPECT_FALSE(first.canDelete());
    EXPECT_EQ(first.deleteHelp(),
        "Activate another cleanup model or turn off Local Speech Recognition before deleting this one");
    EXPECT_TRUE(second.canDelete());

    second.activate();
    EXPECT_EQ(first.phase(), "downloaded");
    EXPECT_TRUE(first.canDelete());
    EXPECT_EQ(first.deleteHelp(), "");
    EXPECT_FALSE(second.canDelete());
}

TEST_F(ModelsPageTest, ADownloadIsStartedOnceShowsItsProgressAndSaysWhatFailed)
{
    using File = ScriptedHub::File;
    hub.serve(qwenPath, File::generated(tinyLanguageModelHead(), 4096).stallAfter(2048));
    open();
    auto& row = this->row("qwen");
    ASSERT_EQ(row.phase(), "download");

    row.download();
    EXPECT_FALSE(row.canDownload()) << "before the store shows the download";
    row.download();
    ASSERT_TRUE(eventually([&] { return row.progress() == 0.5; })) << row.progress();
    EXPECT_EQ(row.phase(), "downloading");
    EXPECT_EQ(hub.requestCount(qwenPath), 1);
    store->cancelDownload("qwen");
    ASSERT_TRUE(eventually([&] { return row.canDownload(); }));
    EXPECT_EQ(row.phase(), "download");
    EXPECT_FALSE(row.errorMessage().isEmpty());

    hub.serve(qwenPath, File::contents("Entry not found", 404));
    row.download();
    EXPECT_EQ(row.errorMessage(), "") << "a new attempt clears the last failure";
    ASSERT_TRUE(eventually([&] { return row.canDownload(); }));
    EXPECT_THAT(row.errorMessage(), HasText("qwen.gguf is not on the server (HTTP 404)."));
    EXPECT_EQ(row.phase(), "download");

    hub.serve(qwenPath, File::generated(tinyLanguageModelHead(), tinyLanguageModelHead().size() + 32));
    row.download();
    ASSERT_TRUE(eventually([&] { return row.phase() == "downloaded"; })) << row.errorMessage().toStdString();
    EXPECT_EQ(row.errorMessage(), "");
    EXPECT_FALSE(store->activeCleanupModel()) << "a download activates nothing";

    row.remove();
    EXPECT_EQ(row.phase(), "download");
    EXPECT_FALSE(QFileInfo::exists(folder("cleanup-models/qwen.gguf")));
}

TEST_F(ModelsPageTest, ADictionaryIsDownloadedForSpellingAndDeletedAfterSpellingLetsGoOfIt)
{
    using File = ScriptedHub::File;
    hub.serve("/dicts/uk-LO-6.7.5.aff", File::fromDisk("/usr/share/hunspell/uk_UA.aff"));
    hub.serve("/dicts/uk-LO-6.7.5.dic", File::fromDisk("/usr/share/hunspell/uk_UA.dic"));
    open();
    auto& row = this->row("uk-LO");
    EXPECT_EQ(row.details(), "6.7.5 · 9 MB");
    EXPECT_FALSE(row.hasActivation());

    row.download();
    ASSERT_TRUE(eventually([&] { return row.phase() == "downloaded"; })) << row.errorMessage().toStdString();
    EXPECT_TRUE(row.canDelete());
    EXPECT_EQ(await(spellChecker->check("Я прийду завтрра ввечері.", Language::ukrainian)), "Я прийду завтра ввечері.");
    ASSERT_TRUE(spellChecker->isLoaded(Language::ukrainian));

    row.remove();
    EXPECT_FALSE(spellChecker->isLoaded(Language::ukrainian));
    EXPECT_EQ(row.phase(), "download");
    EXPECT_FALSE(QFileInfo::exists(folder("spell-dicts/uk-LO.dic")));
    row.remove();
    EXPECT_EQ(row.errorMessage(), "") << "files that are gone already are no failure";
}

TEST_F(ModelsPageTest, AFailedActivationIsShownInItsRowAndAnyLoadHoldsEveryActivation)
{
    placeSpeechModel(base);
    placeSpeechModel(small);
    open();
    auto& broken = row(base);
    auto& other = row(small);
    ASSERT_EQ(broken.phase(), "downloaded");

    broken.activate();
    EXPECT_FALSE(broken.canActivate());
    EXPECT_FALSE(other.canActivate()) << "one load at a time";
    EXPECT_TRUE(eventually([&] { return !broken.errorMessage().isEmpty(); }));
    EXPECT_EQ(broken.phase(), "downloaded");
    EXPECT_TRUE(broken.canActivate());
    EXPECT_TRUE(other.canActivate());
    EXPECT_EQ(other.errorMessage(), "");

    page->appear();
    EXPECT_EQ(row(base).errorMessage(), "") << "a page shown again starts afresh";
}

TEST_F(ModelsPageTest, ADictionaryRemovedAsUnusableShowsAsNotDownloadedAndSaysWhyUntilItIsDownloadedAgain)
{
    QFile affixFile("/usr/share/hunspell/uk_UA.aff");
    ASSERT_TRUE(affixFile.open(QIODevice::ReadOnly));
    const auto affixes = affixFile.readAll();
    const QByteArray words = "200000000\nслово\n";
    write(folder("spell-dicts/uk-LO.aff"), affixes.size(), affixes);
    write(folder("spell-dicts/uk-LO.dic"), words.size(), words);
    open();
    auto& entry = row("uk-LO");
    ASSERT_EQ(entry.phase(), "downloaded");

    EXPECT_EQ(await(spellChecker->check("я прийду завтрра", Language::ukrainian)), "я прийду завтрра");
    EXPECT_EQ(entry.phase(), "download");
    EXPECT_THAT(
        entry.errorMessage(), testing::AllOf(HasText("uk-LO.dic cannot be used"), HasText("download it again")));
    page->appear();
    EXPECT_THAT(row("uk-LO").errorMessage(), HasText("download it again")) << "the page shown again still says why";

    hub.serve("/dicts/uk-LO-6.7.5.aff", ScriptedHub::File::fromDisk("/usr/share/hunspell/uk_UA.aff"));
    hub.serve("/dicts/uk-LO-6.7.5.dic", ScriptedHub::File::fromDisk("/usr/share/hunspell/uk_UA.dic"));
    row("uk-LO").download();
    ASSERT_TRUE(eventually([&] { return row("uk-LO").phase() == "downloaded"; }))
        << row("uk-LO").errorMessage().toStdString();
    EXPECT_EQ(row("uk-LO").errorMessage(), "");
    EXPECT_EQ(await(spellChecker->check("я прийду завтрра", Language::ukrainian)), "я прийду завтра");
}

TEST_F(ModelsPageTest, TheActiveSpeechModelCannotBeDeletedWhileTheEngineRecords)
{
    if (!placeRealSpeechModel(base))
        return;
    placeSpeechModel(small);
    open();
    auto& active = row(base);
    active.activate();
    ASSERT_TRUE(eventually([&] { return active.phase() == "active"; })) << active.errorMessage().toStdString();
    EXPECT_EQ(active.errorMessage(), "");
    EXPECT_TRUE(active.canDelete());

    record();
    EXPECT_FALSE(active.canDelete());
    EXPECT_EQ(active.deleteHelp(), "Wait for the current recording to finish before deleting the active model");
    active.remove();
    EXPECT_EQ(active.phase(), "active") << "a refused deletion deletes nothing";
    EXPECT_TRUE(row(small).canDelete()) << "another model can go meanwhile";
    stopRecording();
    EXPECT_TRUE(active.canDelete());
    EXPECT_EQ(active.deleteHelp(), "");

    active.remove();
    EXPECT_EQ(active.phase(), "download");
    EXPECT_FALSE(store->loadedSpeechPipeline());
    EXPECT_FALSE(QFileInfo::exists(speechFolder(base)));
}

/// The page in a window of its own, operated by mouse and keyboard.
class ModelsViewTest : public ModelsPageTest {
protected:
    void show()
    {
        makePage();
        pages.open("pages/models/ModelsView.qml", {{"model", QVariant::fromValue(page.get())}});
    }
    /// Whether the item is inside the part of the page that is scrolled into view.
    bool inView(const QQuickItem* item)
    {
        const auto box = item->mapRectToScene({0, 0, item->width(), item->height()});
        return box.top() >= 0 && box.bottom() <= pages.window().height();
    }
    void click(const QString& accessibleName)
    {
        auto* target = pages.control(accessibleName);
        ASSERT_TRUE(target) << accessibleName.toStdString();
        pages.click(*target);
    }

    LogCapture log;
    PageWindow pages;
};

TEST_F(ModelsViewTest, EveryActionIsReachedByTabAndScrolledIntoView)
{
    placeSpeechModel(base);
    write(folder("cleanup-models/gemma.gguf"), 100);
    show();
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
    ASSERT_TRUE(pages.control("Download Whisper Small"));
    EXPECT_TRUE(pages.control("Activate Whisper Base"));
    EXPECT_TRUE(pages.control("Supports tones"));

    ASSERT_TRUE(pages.focusOn("Activate Gemma"));
    EXPECT_TRUE(inView(pages.window().activeFocusItem()));
    pages.press(Qt::Key_Space);
    EXPECT_EQ(row("gemma").phase(), "active");
    EXPECT_FALSE(pages.control("Activate Gemma"));
    ASSERT_TRUE(pages.focusOn("Delete Whisper Base"));
    EXPECT_TRUE(inView(pages.window().activeFocusItem()));
    EXPECT_TRUE(pages.focusOn("Download Українська"));
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

TEST_F(ModelsViewTest, AFailureStaysInItsRowUntilTheRowActsAgain)
{
    placeSpeechModel(base);
    show();
    click("Activate Whisper Base");
    ASSERT_TRUE(eventually([&] { return !row(base).errorMessage().isEmpty(); }));
    drainEvents();
    const auto failures = pages.items("rowFailure");
    EXPECT_EQ(std::ranges::count_if(failures, &QQuickItem::isVisible), 1);

    click("Delete Whisper Base");
    EXPECT_EQ(row(base).phase(), "download");
    EXPECT_EQ(row(base).errorMessage(), "");
    EXPECT_TRUE(pages.control("Download Whisper Base"));
    EXPECT_TRUE(eventually([&] { return pages.item("storageUsed")->property("text") == "Storage used: 0 MB"; }));
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

} // namespace
} // namespace vocto
