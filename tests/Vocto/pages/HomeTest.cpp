#include "PageWindow.h"
#include "PagesRig.h"
#include "Vocto/pages/dashboard/DashboardModel.h"
#include "Vocto/pages/dictionary/DictionaryModel.h"
#include "Vocto/pages/history/HistoryModel.h"
#include "Vocto/pages/home/HomeModel.h"
#include "Vocto/pages/main/MainWindowModel.h"
#include "Vocto/pages/main/SidebarModel.h"
#include "Vocto/pages/microphone/MicrophoneModel.h"
#include "Vocto/pages/models/ModelsModel.h"
#include "Vocto/pages/profile/ProfileModel.h"
#include "Vocto/pages/settings/SettingsAccountModel.h"
#include "Vocto/pages/settings/SettingsModel.h"
#include "Vocto/pages/snippets/SnippetsModel.h"
#include "Vocto/shell/AppQml.h"
#include "VoctoDesktop/pulse/PulseDeviceList.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace vocto {
namespace {

Transcription spoken(const QString& text, std::optional<double> seconds = std::nullopt, int minutesAgo = 0)
{
    Transcription transcription;
    transcription.rawText = text;
    transcription.formattedText = text;
    transcription.recordingDuration = seconds;
    transcription.createdAt = QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo);
    return transcription;
}

TEST(HomeFigures, AverageSpeedCountsOnlyDictationsOfKnownLength)
{
    EXPECT_EQ(HomeFigures::of({}), HomeFigures());
    const auto mixed = HomeFigures::of({spoken(QString("w ").repeated(30), 20), spoken(QString("w ").repeated(10), 10),
        spoken(QString("w ").repeated(100))});
    EXPECT_EQ(mixed, (HomeFigures{.totalWords = 140, .averageWPM = 80, .transcriptionCount = 3}));
    EXPECT_EQ(HomeFigures::of({spoken(QString("w ").repeated(100), 45)}).averageWPM, 133);
    EXPECT_EQ(HomeFigures::of({spoken("word", 120)}).averageWPM, 0);
    auto expanded = spoken("sign off", 1);
    expanded.formattedText = "Kind regards,\nOlena Kovalenko";
    EXPECT_EQ(HomeFigures::of({expanded}).totalWords, 2) << "the spoken words, as the dashboard counts them";
    EXPECT_EQ(HomeFigures::of({spoken("no length", 0), spoken("none")}).averageWPM, 0);
    EXPECT_EQ(
        HomeFigures::of({spoken(QString("w ").repeated(1000), 1e-9)}).averageWPM, std::numeric_limits<int>::max());
}

class HomeModelTest : public testing::Test {
protected:
    void save(const Transcription& transcription) { await(rig.data.history.insert(transcription)); }

    PagesRig rig;
    AppNavigation navigation;
    HomeModel model{{rig.engine, rig.data.settings, nullptr, rig.toneCatalog, rig.data.history, navigation}};
};

TEST_F(HomeModelTest, FollowsTheHistoryAndShowsTheFiveNewest)
{
    await(model.refresh());
    EXPECT_EQ(model.transcriptionCount(), 0);
    EXPECT_TRUE(model.recent().isEmpty());
    for (int minutesAgo = 7; minutesAgo > 0; --minutesAgo)
        save(spoken(QString("dictation %1").arg(minutesAgo), 2, minutesAgo));
    ASSERT_TRUE(eventually([&] { return model.transcriptionCount() == 7; }));
    const auto recent = model.recent();
    ASSERT_EQ(recent.size(), HomeModel::recentCount);
    EXPECT_EQ(recent.front().toMap().value("text"), "dictation 1");
    EXPECT_EQ(recent.back().toMap().value("text"), "dictation 5");
    EXPECT_EQ(model.totalWords(), 14);
    EXPECT_EQ(model.averageWPM(), 60);

    await(rig.data.history.deleteAll());
    ASSERT_TRUE(eventually([&] { return model.transcriptionCount() == 0; }));
}

TEST_F(HomeModelTest, TheStatusSaysWhatTheEngineDoesOrWhatWentWrong)
{
    EXPECT_FALSE(model.statusVisible());
    await(rig.engine.startRecording());
    // Not signed in: the engine refuses, and says so while idle.
    EXPECT_TRUE(model.statusVisible());
    EXPECT_TRUE(model.statusIsError());
    EXPECT_EQ(model.statusText(), "Sign in required");

    rig.signIn();
    detach(rig.engine.startRecording());
    ASSERT_TRUE(eventually([&] { return rig.recorder.isRecording(); }));
    EXPECT_EQ(model.statusText(), "Recording...");
    EXPECT_FALSE(model.statusIsError());
    rig.recorder.stopRecording();
}

TEST_F(HomeModelTest, TheKeyTextFollowsTheShortcut)
{
    EXPECT_EQ(model.keyText(), "Alt+Space");
    rig.data.settings.setHotkeyKeyCode(61);
    EXPECT_EQ(model.keyText(), "Right Alt");
    model.openShortcutSettings();
    EXPECT_EQ(navigation.pendingSelection(), SidebarItem::settings);
}

TEST(MainWindowModel, RaisesANoticeForEachNewResultAndFailure)
{
    PagesRig rig;
    MainWindowModel model(rig.engine);
    EXPECT_FALSE(model.toast().present);
    await(rig.engine.startRecording());
    EXPECT_EQ(model.toast(), ui::ToastType::error("Sign in required"));
    model.clearToast();
    EXPECT_FALSE(model.toast().present);

    rig.signIn();
    const auto dictate = [&](const ScriptedPeer::Response& answer) {
        rig.peer.on("POST", "/v1/transcribe", answer);
        await(rig.engine.startRecording());
        for (int step = 0; step < 12; ++step) {
            rig.sound.speakTone(0.1, 0.3F);
            rig.clock.advance(100ms);
            rig.recorder.currentLevel();
        }
        await(rig.engine.stopRecordingAndProcess());
        EXPECT_TRUE(eventually([&] { return rig.engine.state() == VoctoState::idle; }));
    };
    dictate(ScriptedPeer::Response::json(500, R"({"detail": "busy"})"));
    ASSERT_TRUE(model.toast().isError());
    // Only the space separates words: the line break joins two, the runs of spaces add none.
    dictate(ScriptedPeer::Response::json(200, R"({"text": "  one  two\nthree ", "provider": "scripted"})"));
    EXPECT_EQ(model.toast(), ui::ToastType::success("Transcribed: 2 words")) << "the result replaces the failure";
    dictate(ScriptedPeer::Response::json(200, R"({"text": "one", "provider": "scripted"})"));
    EXPECT_EQ(model.toast(), ui::ToastType::success("Transcribed: 1 words"));
}

/// Before the first dictation the page says that there are none, in full: its lines wrap inside the page, in the
/// middle of its column.
TEST_F(HomeModelTest, TheEmptyHistorysWordsLieWithinThePage)
{
    PageWindow pages;
    pages.open("pages/home/HomeView.qml", {{"model", QVariant::fromValue(&model)}});
    for (const auto* words : {"No recent transcriptions", "Your voice transcriptions will appear here."}) {
        SCOPED_TRACE(words);
        QQuickItem* text = nullptr;
        const std::function<void(QQuickItem*)> find = [&](QQuickItem* item) {
            for (auto* inner : item->childItems()) {
                if (inner->property("text").toString() == words)
                    text = inner;
                find(inner);
            }
        };
        find(&pages.page());
        ASSERT_NE(text, nullptr);
        ASSERT_TRUE(eventually([&] { return text->width() > 0; })) << "laid out with no width";
        const auto box = text->mapRectToItem(&pages.page(), text->boundingRect());
        EXPECT_GE(box.left(), 0);
        EXPECT_LE(box.right(), pages.page().width());
        EXPECT_GE(text->property("contentWidth").toReal(), 1);
        EXPECT_LE(text->property("contentWidth").toReal(), text->width());
        EXPECT_NEAR(box.center().x(), pages.page().width() / 2, 16);
    }
}

/// A window that is resized as a dictation comes in, as a tiling desktop does when a program opens beside it.
TEST_F(HomeModelTest, TheNewestDictationsTakeAResizeAsTheyChange)
{
    PageWindow pages;
    pages.open("pages/home/HomeView.qml", {{"model", QVariant::fromValue(&model)}});
    int changes = 0;
    QObject::connect(&model, &HomeModel::historyChanged, &pages.page(), [&] {
        ++changes;
        pages.page().setWidth(pages.page().width() + (changes % 2 ? -40 : 40));
    });
    for (int count = 1; count <= 7; ++count) {
        save(spoken(QString("dictation %1").arg(count), 2));
        ASSERT_TRUE(eventually([&] { return model.transcriptionCount() == count; }));
        drainEvents();
    }
    int rows = 0;
    const std::function<void(const QQuickItem*)> count = [&](const QQuickItem* item) {
        rows += QString(item->metaObject()->className()).startsWith("RecentTranscriptionRow") && item->isVisible();
        for (const auto* inner : item->childItems())
            count(inner);
    };
    count(&pages.page());
    EXPECT_EQ(rows, HomeModel::recentCount);
}

TEST(HomeView, TheSignedInWindowLoadsWithoutAWarningAndShowsTheRequestedPage)
{
    PagesRig rig;
    rig.signIn();
    rig.answerTones(200, R"({"tones": []})");
    await(rig.data.history.insert(spoken("hello there", 1.5)));
    AppNavigation navigation;
    auto home = std::make_unique<HomeModel>(
        HomeModel::Services{rig.engine, rig.data.settings, nullptr, rig.toneCatalog, rig.data.history, navigation});
    ASSERT_TRUE(eventually([&] { return home->transcriptionCount() == 1; }));
    const LogCapture log;
    QQmlEngine engine;
    prepareQmlEngine(engine);
    MainWindowModel windowModel(rig.engine);
    SidebarModel sidebar(rig.auth);
    struct : Clipboard {
        void setText(const QString&) override {}
    } clipboard;
    SnippetsModel snippets({rig.data.snippets, nullptr, clipboard});
    HistoryModel history(rig.data.history);
    DictionaryModel dictionary(rig.data.dictionary, nullptr);
    PulseDeviceList microphones{rig.clock};
    MicrophoneModel microphone(rig.data.settings, microphones);
    LocalizationManager localization(rig.data.standard);
    SettingsModel settings({rig.data.settings, nullptr, localization, rig.toneCatalog, nullptr, {}});
    struct : Browser {
        void open(const QUrl&, std::function<void()>) override {}
    } browser;
    SettingsAccountModel account({rig.auth, rig.network, browser, "1.0"});
    StatsSyncManager stats(rig.data.standard, rig.auth, rig.network, rig.clock);
    DashboardModel dashboard(stats, rig.data.history, rig.clock);
    ProfileModel profile(rig.auth, rig.network, navigation);
    // Asked for while the window was closed: shown as soon as it opens.
    navigation.requestSettings();
    QQmlComponent component(&engine, QUrl("qrc:/qt/qml/Vocto/App/pages/main/MainWindowView.qml"));
    std::unique_ptr<QObject> view(component.createWithInitialProperties({
        {"sidebar", QVariant::fromValue(&sidebar)},
        {"navigation", QVariant::fromValue(&navigation)},
        {"model", QVariant::fromValue(&windowModel)},
        {"home", QVariant::fromValue(home.get())},
        {"snippets", QVariant::fromValue(&snippets)},
        {"history", QVariant::fromValue(&history)},
        {"dictionary", QVariant::fromValue(&dictionary)},
        {"microphone", QVariant::fromValue(&microphone)},
        {"settings", QVariant::fromValue(&settings)},
        {"account", QVariant::fromValue(&account)},
        {"dashboard", QVariant::fromValue(&dashboard)},
        {"profile", QVariant::fromValue(&profile)},
        {"models", QVariant::fromValue<ModelsModel*>(nullptr)},
    }));
    ASSERT_TRUE(view) << component.errorString().toStdString();
    drainEvents();
    ASSERT_EQ(qmlWarnings(log.text()), QStringList());
    EXPECT_EQ(view->property("selection"), "Settings");
    EXPECT_EQ(navigation.pendingSelection(), std::nullopt);
    view->setProperty("selection", "History");
    navigation.requestSettings();
    EXPECT_EQ(view->property("selection"), "Settings");
    EXPECT_EQ(navigation.pendingSelection(), std::nullopt);
    navigation.requestSettings();
    EXPECT_EQ(view->property("selection"), "Settings") << "the page already shown stays";
    EXPECT_EQ(navigation.pendingSelection(), std::nullopt);
    view->setProperty("selection", "Home");
    drainEvents();
    EXPECT_TRUE(eventually([&] { return !rig.peer.requestsTo("/v1/tones").empty(); }));
    EXPECT_TRUE(eventually([&] { return !rig.toneCatalog.isLoading(); }));
    for (const auto* page : {"Dashboard", "Profile", "Settings"}) {
        view->setProperty("selection", page);
        drainEvents();
    }
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

} // namespace
} // namespace vocto
