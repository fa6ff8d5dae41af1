#include "PageWindow.h"
#include "PagesRig.h"

#include "Vocto/pages/menubar/MenuBarModel.h"
#include "Vocto/shell/QmlWindow.h"
#include <QCoreApplication>
#include <QTest>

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

/// The visible item of the window that a screen reader reads by that name.
QQuickItem* control(QQuickItem* item, const QString& name)
{
    for (auto* inner : item->childItems()) {
        if (!inner->isVisible())
            continue;
        if (PageWindow::accessibleName(inner) == name)
            return inner;
        if (auto* found = control(inner, name))
            return found;
    }
    return nullptr;
}

/// The frame of the list that is open in the window.
QQuickItem* openList(QQuickItem* item)
{
    for (auto* inner : item->childItems()) {
        if (inner->isVisible() && QByteArray(inner->metaObject()->className()).startsWith("QQuickPopupItem"))
            return inner;
        if (auto* found = openList(inner))
            return found;
    }
    return nullptr;
}

/// The entries of a list, separators aside, in their order.
std::vector<QQuickItem*> entries(QQuickItem* item)
{
    std::vector<QQuickItem*> found;
    for (auto* inner : item->childItems()) {
        if (inner->inherits("QQuickMenuItem"))
            found.push_back(inner);
        else
            std::ranges::move(entries(inner), std::back_inserter(found));
    }
    std::ranges::sort(found, {}, [](const QQuickItem* entry) { return entry->mapToScene({0, 0}).y(); });
    return found;
}

TEST_F(MenuBarTest, AnOpenListShowsWholeInThePopupWhichGrowsAwayFromThePanel)
{
    const LogCapture log;
    for (const bool upward : {false, true}) {
        QmlWindow window;
        ASSERT_TRUE(window.open("pages/menubar/MenuBarView.qml",
            std::make_unique<MenuBarModel>(rig.engine, rig.data.settings, rig.toneCatalog, [] { return QString(); })));
        auto& popup = *window.window();
        popup.setProperty("growsUpward", upward);
        popup.setPosition(900, upward ? 500 : 40);
        popup.show();
        ASSERT_TRUE(eventually([&] { return popup.isExposed(); }));
        const auto height = popup.height();
        auto* chip = control(popup.contentItem(), "Translate: Off");
        ASSERT_TRUE(chip);
        const auto chipOnScreen = [&] { return popup.position() + chip->mapToScene({0, 0}).toPoint(); };
        const auto before = chipOnScreen();

        popup.grabWindow();
        QTest::mouseClick(
            &popup, Qt::LeftButton, {}, chip->mapToScene({chip->width() / 2, chip->height() / 2}).toPoint());
        // The list's first and last entries, in the frame of the open list and inside the window, once the window
        // has taken its new size.
        QQuickItem* frame = nullptr;
        std::vector<QQuickItem*> rows;
        const auto whole = [&](const QQuickItem* row) {
            const auto shown = row->mapRectToScene(row->boundingRect());
            return QRectF(0, 0, popup.width(), popup.height()).contains(shown)
                && frame->mapRectToScene(frame->boundingRect()).contains(shown);
        };
        EXPECT_TRUE(eventually([&] {
            frame = openList(popup.contentItem());
            if (!frame)
                return false;
            popup.grabWindow(); // a frame lays the list out
            rows = entries(frame);
            return rows.size() == 8 && whole(rows.front()) && whole(rows.back());
        })) << "upward "
            << upward << ": " << rows.size() << " entries, the last one at "
            << (rows.empty() ? -1 : rows.back()->mapToScene({0, 0}).y()) << " in a window " << popup.height()
            << " high";
        EXPECT_EQ(chipOnScreen(), before) << "the rows stay where they were, upward " << upward;

        QTest::keyClick(&popup, Qt::Key_Escape);
        ASSERT_TRUE(eventually([&] { return popup.height() == height; })) << "upward " << upward;
        EXPECT_EQ(chipOnScreen(), before);
    }
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

} // namespace
} // namespace vocto
