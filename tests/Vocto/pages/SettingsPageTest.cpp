#include "PageWindow.h"
#include "PagesRig.h"
#include "Vocto/pages/settings/SettingsModel.h"
#include "Vocto/shell/TestDesktop.h"
#include "VoctoKit/data/LocalizationManager.h"

#include <QKeyEvent>

#include <linux/input-event-codes.h>

namespace vocto {
namespace {

/// The settings page's services, real, with the settings of a test of their own.
struct SettingsRig {
    SettingsModel::Services services(HotKeyManager* hotKeyManager)
    {
        return {rig.data.settings, hotKeyManager, localization, rig.toneCatalog, nullptr, [this] { ++updateChecks; }};
    }

    PagesRig rig;
    LocalizationManager localization{rig.data.standard};
    int updateChecks = 0;
};

TEST(SettingsModel, TheChoicesAreWrittenThroughAtOnce)
{
    SettingsRig settings;
    auto& stored = settings.rig.data.settings;
    SettingsModel model(settings.services(nullptr));
    EXPECT_EQ(model.hotkeyMode(), 0);
    EXPECT_TRUE(model.showInDock());
    EXPECT_EQ(model.appLanguage(), 0);
    EXPECT_EQ(model.version(), "0.1.0") << "this program carries no build number, and shows none";

    model.setHotkeyMode(1);
    model.setShowInDock(false);
    model.setAppLanguage(1);
    EXPECT_EQ(stored.hotkeyMode(), HotkeyMode::toggle);
    EXPECT_FALSE(stored.showInDock());
    EXPECT_EQ(settings.localization.language(), "uk");
    EXPECT_EQ(settings.rig.data.standard.value<QString>("appLanguage"), "uk");
    EXPECT_EQ(model.appLanguage(), 1);

    model.setHotkeyMode(2);
    model.setAppLanguage(-1);
    EXPECT_EQ(stored.hotkeyMode(), HotkeyMode::toggle);
    EXPECT_EQ(settings.localization.language(), "uk");
    model.checkForUpdates();
    EXPECT_EQ(settings.updateChecks, 1);
    EXPECT_EQ(appVersionString("", ""), "?");
    EXPECT_EQ(appVersionString("0.1.0", ""), "0.1.0") << "no build number is left as a question";
    EXPECT_EQ(appVersionString("2.1", "7"), "2.1 (7)");
}

/// The settings page in a window of its own, operated from the keyboard.
class SettingsPageTest : public testing::Test {
protected:
    void SetUp() override { pages.open("pages/settings/SettingsView.qml", {{"model", QVariant::fromValue(&model)}}); }

    void key(QEvent::Type type, int evdevCode, Qt::Key qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(type, qtKey, modifiers, static_cast<quint32>(evdevCode + 8), 0, 0);
        QCoreApplication::sendEvent(&pages.window(), &event);
    }
    void tap(int evdevCode, Qt::Key qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        key(QEvent::KeyPress, evdevCode, qtKey, modifiers);
        key(QEvent::KeyRelease, evdevCode, qtKey, modifiers);
    }
    const LogCapture log;
    SettingsRig rig;
    SettingsManager& settings = rig.rig.data.settings;
    TestHotkeyListener listener;
    HotKeyManager hotKeyManager{
        DictationControl{[] { return DictationPhase::idle; }, [] {}, [] {}}, settings, listener};
    SettingsModel model{rig.services(&hotKeyManager)};
    PageWindow pages;
};

TEST_F(SettingsPageTest, LoadsWithoutAWarningAndShowsTheStoredShortcut)
{
    drainEvents();
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
    EXPECT_EQ(model.recorder()->displayText(), "Alt+Space");
}

TEST_F(SettingsPageTest, AShortcutIsRecordedFromTheKeyboard)
{
    hotKeyManager.start();
    ASSERT_TRUE(pages.focusOn("Shortcut"));
    tap(KEY_SPACE, Qt::Key_Space);
    ASSERT_TRUE(model.recorder()->isRecording());
    EXPECT_FALSE(listener.isListening());

    key(QEvent::KeyPress, KEY_LEFTCTRL, Qt::Key_Control, Qt::ControlModifier);
    key(QEvent::KeyPress, KEY_D, Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(model.recorder()->isRecording());
    EXPECT_EQ(settings.hotkeyKeyCode(), 2);
    EXPECT_EQ(settings.hotkeyModifiers(), VirtualKeys::controlFlag);
    EXPECT_EQ(listener.combination, (KeyCombination{KEY_D, Modifier::control}));
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

TEST_F(SettingsPageTest, EveryControlIsReachedByTabAndTheModeIsChosenFromTheKeyboard)
{
    for (const auto* name : {"Show in the task bar", "App Language", "Shortcut", "Mode", "Check for Updates…",
             "General", "Transcription", "Account"})
        EXPECT_TRUE(pages.focusOn(name)) << name;
    ASSERT_TRUE(pages.focusOn("Show in the task bar"));
    tap(KEY_SPACE, Qt::Key_Space);
    EXPECT_FALSE(settings.showInDock());
    ASSERT_TRUE(pages.focusOn("Check for Updates…"));
    tap(KEY_SPACE, Qt::Key_Space);
    EXPECT_EQ(rig.updateChecks, 1);
    ASSERT_TRUE(pages.focusOn("Mode"));
    tap(KEY_DOWN, Qt::Key_Down);
    EXPECT_TRUE(eventually([&] { return settings.hotkeyMode() == HotkeyMode::toggle; }));
}

TEST_F(SettingsPageTest, LeavingTheGeneralTabEndsARecordingWithoutStoring)
{
    model.recorder()->toggleRecording();
    pages.page().setProperty("selection", "Transcription");
    drainEvents();
    EXPECT_FALSE(model.recorder()->isRecording());
    EXPECT_EQ(settings.hotkeyKeyCode(), 49);
    pages.page().setProperty("selection", "General");
    drainEvents();
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

} // namespace
} // namespace vocto
