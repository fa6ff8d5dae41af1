#include "PagesRig.h"

#include "Vocto/pages/menubar/MenuBarModel.h"
#include "Vocto/shell/QmlWindow.h"
#include <QCoreApplication>

namespace vocto {
namespace {

class MenuBarTest : public testing::Test {
protected:
    PagesRig rig;
    MenuBarModel model{rig.engine, rig.data.settings, rig.toneCatalog, [] { return QString("Alt+Space"); }};
};

TEST_F(MenuBarTest, TellsWhatTheEngineIsDoing)
{
    EXPECT_EQ(model.statusTitle(), "Ready");
    EXPECT_EQ(model.state(), "idle");
    EXPECT_EQ(model.hotkeyText(), "Alt+Space");
    rig.signIn();
    int changes = 0;
    QObject::connect(&model, &MenuBarModel::stateChanged, [&] { ++changes; });
    detach(rig.engine.startRecording());
    ASSERT_TRUE(eventually([&] { return rig.recorder.isRecording(); }));
    EXPECT_EQ(model.statusTitle(), "Recording...");
    EXPECT_EQ(model.state(), "recording");
    EXPECT_GT(changes, 0);
    rig.recorder.stopRecording();
}

TEST_F(MenuBarTest, TheToneChipSaysWhetherTheListIsComingOrCannotCome)
{
    EXPECT_EQ(model.toneChip(), "loading…");
    rig.signIn();
    rig.answerTones(503, "{}");
    await(rig.toneCatalog.load());
    EXPECT_EQ(model.toneChip(), "unavailable");
    rig.answerTones(200, R"({"tones": [{"id": "formal", "name": "Formal", "description": "",
        "localizedNames": {}, "localizedDescriptions": {}}]})");
    await(rig.toneCatalog.load());
    EXPECT_EQ(model.toneChip(), "Formal");
}

TEST_F(MenuBarTest, OffKeepsTheTargetAndALanguageWritesTheTargetBeforeTheFlag)
{
    QStringList keys;
    QObject::connect(&rig.data.settings, &SettingsManager::changed, [&](const QString& key) { keys << key; });
    EXPECT_EQ(model.translateChip(), "Off");
    EXPECT_EQ(model.targetIndex(), -1);
    EXPECT_FALSE(model.targetLanguages().contains("Auto"));

    const auto german = int(model.targetLanguages().indexOf("Deutsch"));
    model.translateInto(german);
    EXPECT_EQ(keys, QStringList({"targetLanguage", "translateMode"}));
    EXPECT_EQ(model.translateChip(), "Deutsch");
    EXPECT_EQ(model.targetIndex(), german);

    keys.clear();
    model.turnTranslationOff();
    EXPECT_EQ(keys, QStringList({"translateMode"}));
    EXPECT_EQ(rig.data.settings.targetLanguage(), Language::german);
    EXPECT_EQ(model.translateChip(), "Off");
}

TEST_F(MenuBarTest, AStoredAutomaticTargetShowsAutoAndChecksNoLanguage)
{
    rig.data.settings.setTargetLanguage(Language::automatic);
    rig.data.settings.setTranslateMode(true);
    const MenuBarModel opened{rig.engine, rig.data.settings, rig.toneCatalog, [] { return QString(); }};
    EXPECT_EQ(opened.translateChip(), "Auto");
    EXPECT_EQ(opened.targetIndex(), -1);
}

TEST_F(MenuBarTest, ThePopupShowsEveryStateWithoutAWarningAndAsksForTheTones)
{
    rig.signIn();
    const LogCapture log;
    QmlWindow window;
    ASSERT_TRUE(window.open("pages/menubar/MenuBarView.qml",
        std::make_unique<MenuBarModel>(rig.engine, rig.data.settings, rig.toneCatalog, [] { return QString(); })));
    ASSERT_TRUE(eventually([&] { return !rig.peer.requestsTo("/v1/tones").empty(); }));
    ASSERT_TRUE(eventually([&] { return !rig.toneCatalog.isLoading(); }));
    // The recording bars are made while the popup is open.
    detach(rig.engine.startRecording());
    ASSERT_TRUE(eventually([&] { return rig.recorder.isRecording(); }));
    drainEvents();
    rig.recorder.stopRecording();
    window.close();
    // Closing releases the window, its model and its engine in a later turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    drainEvents();
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

} // namespace
} // namespace vocto
