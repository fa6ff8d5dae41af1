#include "PagesRig.h"
#include "Vocto/pages/settings/SettingsModel.h"
#include "Vocto/shell/AppQml.h"
#include "Vocto/shell/TestDesktop.h"

#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <linux/input-event-codes.h>

namespace vocto {
namespace {

TEST(SettingsModel, TheChoicesAreWrittenThroughAtOnce)
{
    TestSettings data;
    SettingsModel model(data.settings, nullptr);
    EXPECT_EQ(model.hotkeyMode(), 0);
    EXPECT_EQ(model.pasteMethod(), 0);

    model.setHotkeyMode(1);
    model.setPasteMethod(3);
    EXPECT_EQ(data.settings.hotkeyMode(), HotkeyMode::toggle);
    EXPECT_EQ(data.settings.pasteMethod(), PasteMethod::charInput);
    EXPECT_EQ(model.pasteMethod(), 3);

    model.setHotkeyMode(2);
    model.setPasteMethod(-1);
    EXPECT_EQ(data.settings.hotkeyMode(), HotkeyMode::toggle);
    EXPECT_EQ(data.settings.pasteMethod(), PasteMethod::charInput);
}

/// The settings page in a window of its own, operated from the keyboard.
class SettingsPageTest : public testing::Test {
protected:
    void SetUp() override
    {
        prepareQmlEngine(engine);
        QQmlComponent component(&engine, QUrl("qrc:/qt/qml/Vocto/App/pages/settings/SettingsView.qml"));
        page.reset(
            qobject_cast<QQuickItem*>(component.createWithInitialProperties({{"model", QVariant::fromValue(&model)}})));
        ASSERT_TRUE(page) << component.errorString().toStdString();
        window.resize(700, 500);
        page->setParentItem(window.contentItem());
        page->setSize(window.size());
        window.show();
        window.requestActivate();
        ASSERT_TRUE(eventually([&] { return window.isActive(); }));
    }

    void key(QEvent::Type type, int evdevCode, Qt::Key qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(type, qtKey, modifiers, static_cast<quint32>(evdevCode + 8), 0, 0);
        QCoreApplication::sendEvent(&window, &event);
    }
    void tap(int evdevCode, Qt::Key qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        key(QEvent::KeyPress, evdevCode, qtKey, modifiers);
        key(QEvent::KeyRelease, evdevCode, qtKey, modifiers);
    }
    /// Moves the focus with Tab until it rests on the control of that accessible name.
    bool focusOn(const QString& name)
    {
        for (int step = 0; step < 20; ++step) {
            tap(KEY_TAB, Qt::Key_Tab);
            if (accessibleName(window.activeFocusItem()) == name)
                return true;
        }
        return false;
    }
    static QString accessibleName(QQuickItem* item)
    {
        if (!item)
            return {};
        for (auto* child : item->children())
            if (QString(child->metaObject()->className()).contains("QQuickAccessibleAttached"))
                return child->property("name").toString();
        return {};
    }

    const LogCapture log;
    TestSettings data;
    TestHotkeyListener listener;
    HotKeyManager hotKeyManager{
        DictationControl{[] { return DictationPhase::idle; }, [] {}, [] {}}, data.settings, listener};
    SettingsModel model{data.settings, &hotKeyManager};
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> page;
};

TEST_F(SettingsPageTest, LoadsWithoutAWarningAndShowsTheStoredShortcut)
{
    drainEvents();
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
    EXPECT_EQ(model.recorder()->displayText(), "⌥Space");
}

TEST_F(SettingsPageTest, AShortcutIsRecordedFromTheKeyboard)
{
    hotKeyManager.start();
    ASSERT_TRUE(focusOn("Shortcut"));
    tap(KEY_SPACE, Qt::Key_Space);
    ASSERT_TRUE(model.recorder()->isRecording());
    EXPECT_FALSE(listener.isListening());

    key(QEvent::KeyPress, KEY_LEFTCTRL, Qt::Key_Control, Qt::ControlModifier);
    key(QEvent::KeyPress, KEY_D, Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(model.recorder()->isRecording());
    EXPECT_EQ(data.settings.hotkeyKeyCode(), 2);
    EXPECT_EQ(data.settings.hotkeyModifiers(), VirtualKeys::controlFlag);
    EXPECT_EQ(listener.combination, (KeyCombination{KEY_D, Modifier::control}));
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

TEST_F(SettingsPageTest, EveryControlIsReachedByTabAndTheModeIsChosenFromTheKeyboard)
{
    for (const auto* name : {"Shortcut", "Mode", "Paste Method", "General", "Transcription", "Account"})
        EXPECT_TRUE(focusOn(name)) << name;
    ASSERT_TRUE(focusOn("Mode"));
    tap(KEY_DOWN, Qt::Key_Down);
    EXPECT_TRUE(eventually([&] { return data.settings.hotkeyMode() == HotkeyMode::toggle; }));
}

TEST_F(SettingsPageTest, LeavingTheGeneralTabEndsARecordingWithoutStoring)
{
    model.recorder()->toggleRecording();
    page->setProperty("selection", "Transcription");
    drainEvents();
    EXPECT_FALSE(model.recorder()->isRecording());
    EXPECT_EQ(data.settings.hotkeyKeyCode(), 49);
    page->setProperty("selection", "General");
    drainEvents();
    EXPECT_EQ(qmlWarnings(log.text()), QStringList());
}

} // namespace
} // namespace vocto
