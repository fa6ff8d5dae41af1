#include "Vocto/pages/settings/ShortcutRecorderModel.h"
#include "Vocto/shell/TestDesktop.h"
#include "VoctoDesktop/Keys.h"
#include "support/Testing.h"

#include <QKeyEvent>
#include <QWindow>

#include <linux/input-event-codes.h>

namespace vocto {
namespace {

using VirtualKeys::altFlag;
using VirtualKeys::controlFlag;
using VirtualKeys::shiftFlag;
using VirtualKeys::superFlag;

/// A window that writes down the key presses that reach it.
class KeyWindow final : public QWindow {
public:
    QList<int> pressed;

protected:
    void keyPressEvent(QKeyEvent* event) override { pressed << static_cast<int>(event->nativeScanCode()) - 8; }
};

/// One key going down or up, by its position, with the modifiers that the keyboard reports with it.
struct Stroke {
    QEvent::Type type;
    int evdevCode;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

Stroke down(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {QEvent::KeyPress, code, modifiers};
}

Stroke up(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {QEvent::KeyRelease, code, modifiers};
}

struct Shortcut {
    int keyCode;
    quint64 mask;
    QString text;
};

class ShortcutRecorderTest : public testing::Test {
protected:
    void play(const std::vector<Stroke>& strokes)
    {
        for (const auto& stroke : strokes) {
            QKeyEvent event(
                stroke.type, Qt::Key_unknown, stroke.modifiers, static_cast<quint32>(stroke.evdevCode + 8), 0, 0);
            QCoreApplication::sendEvent(&window, &event);
        }
    }

    TestSettings data;
    SettingsManager& settings = data.settings;
    TestHotkeyListener listener;
    DictationControl idle{[] { return DictationPhase::idle; }, [] {}, [] {}};
    HotKeyManager hotKeyManager{idle, settings, listener};
    KeyWindow window;
    ShortcutRecorderModel recorder{settings, &hotKeyManager};
};

TEST_F(ShortcutRecorderTest, RecordsWhatIsPressed)
{
    struct Case {
        const char* what;
        std::vector<Stroke> strokes;
        std::optional<Shortcut> stored;
    };
    const std::vector<Case> cases{
        {"Alt then Space", {down(KEY_LEFTALT, Qt::AltModifier), down(KEY_SPACE, Qt::AltModifier)},
            Shortcut{49, altFlag, "Alt+Space"}},
        {"left Alt alone", {down(KEY_LEFTALT, Qt::AltModifier), up(KEY_LEFTALT)}, Shortcut{58, 0, "Left Alt"}},
        {"right Super alone", {down(KEY_RIGHTMETA, Qt::MetaModifier), up(KEY_RIGHTMETA)},
            Shortcut{54, 0, "Right Super"}},
        {"Ctrl held, Alt pressed and let go first",
            {down(KEY_LEFTCTRL, Qt::ControlModifier), down(KEY_RIGHTALT, Qt::ControlModifier | Qt::AltModifier),
                up(KEY_RIGHTALT, Qt::ControlModifier | Qt::AltModifier)},
            Shortcut{61, 0, "Right Alt"}},
        {"all four modifiers and K",
            {down(KEY_K, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier)},
            Shortcut{40, controlFlag | altFlag | shiftFlag | superFlag, "Ctrl+Alt+Shift+Super+K"}},
        {"Shift then a letter", {down(KEY_LEFTSHIFT, Qt::ShiftModifier), down(KEY_A, Qt::ShiftModifier)},
            Shortcut{0, shiftFlag, "Shift+A"}},
        {"F5 bare", {down(KEY_F5)}, Shortcut{96, 0, "F5"}},
        {"an arrow with Ctrl", {down(KEY_UP), down(KEY_UP, Qt::ControlModifier)},
            Shortcut{126, controlFlag, "Ctrl+Up Arrow"}},
        {"a bare letter", {down(KEY_A), up(KEY_A)}, std::nullopt},
        {"Caps Lock, then a letter", {down(KEY_CAPSLOCK), up(KEY_CAPSLOCK), down(KEY_A)}, std::nullopt},
        {"a keypad digit with Num Lock on", {down(KEY_KP1, Qt::KeypadModifier)}, std::nullopt},
        {"a bare arrow", {down(KEY_UP)}, std::nullopt},
        {"a modifier held since before, let go", {up(KEY_LEFTALT)}, std::nullopt},
        {"a modifier whose key was used", {down(KEY_LEFTALT, Qt::AltModifier), down(KEY_B), up(KEY_LEFTALT)},
            std::nullopt},
        {"a key of no stored code", {down(KEY_MUTE, Qt::AltModifier)}, std::nullopt},
    };
    for (const auto& [what, strokes, stored] : cases) {
        SCOPED_TRACE(what);
        settings.setHotkeyKeyCode(49);
        settings.setHotkeyModifiers(altFlag);
        recorder.updateDisplayText();
        recorder.toggleRecording();
        play(strokes);
        EXPECT_EQ(recorder.isRecording(), !stored);
        const auto expected = stored.value_or(Shortcut{49, altFlag, "Alt+Space"});
        EXPECT_EQ(settings.hotkeyKeyCode(), expected.keyCode);
        EXPECT_EQ(settings.hotkeyModifiers(), expected.mask);
        EXPECT_EQ(recorder.displayText(), expected.text);
        recorder.stopRecording();
    }
}

/// Where the layout makes Right Alt the AltGr that types @ and €, the user learns what that means for the hotkey.
TEST_F(ShortcutRecorderTest, WarnsOfARightAltThatIsAltGr)
{
    const auto record = [&](Qt::Key key) {
        recorder.toggleRecording();
        for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier, KEY_RIGHTALT + 8, 0, 0);
            QCoreApplication::sendEvent(&window, &event);
        }
        EXPECT_EQ(settings.hotkeyKeyCode(), 61);
    };
    record(Qt::Key_AltGr);
    EXPECT_THAT(recorder.warning(), HasText("Right Alt is AltGr"));
    record(Qt::Key_Alt);
    EXPECT_EQ(recorder.warning(), "");
}

TEST_F(ShortcutRecorderTest, EscapeAndASecondClickEndWithoutStoring)
{
    settings.setHotkeyKeyCode(96);
    settings.setHotkeyModifiers(0);
    for (const auto modifiers : {Qt::NoModifier, Qt::MetaModifier}) {
        recorder.toggleRecording();
        play({down(KEY_ESC, modifiers)});
        EXPECT_FALSE(recorder.isRecording());
    }
    recorder.toggleRecording();
    recorder.toggleRecording();
    EXPECT_FALSE(recorder.isRecording());
    play({down(KEY_F6)});
    EXPECT_EQ(settings.hotkeyKeyCode(), 96);
    EXPECT_EQ(settings.hotkeyModifiers(), 0U);
}

TEST_F(ShortcutRecorderTest, KeyPressesReachNoControlWhileRecordingButModifiersDo)
{
    recorder.toggleRecording();
    play({down(KEY_A), down(KEY_ENTER), down(KEY_LEFTSHIFT, Qt::ShiftModifier)});
    EXPECT_EQ(window.pressed, QList<int>{KEY_LEFTSHIFT});
    play({up(KEY_LEFTSHIFT)});
    EXPECT_FALSE(recorder.isRecording());
    play({down(KEY_A)});
    EXPECT_EQ(window.pressed, (QList<int>{KEY_LEFTSHIFT, KEY_A}));
}

TEST_F(ShortcutRecorderTest, ShowsAltSpaceWhenNothingIsStored)
{
    recorder.updateDisplayText();
    EXPECT_EQ(recorder.displayText(), "Alt+Space");
}

TEST_F(ShortcutRecorderTest, TheHotkeyRestsWhileRecordingAndTakesTheNewShortcutAtOnce)
{
    hotKeyManager.start();
    recorder.toggleRecording();
    EXPECT_FALSE(listener.isListening());
    const auto listenings = listener.listenings;
    play({down(KEY_RIGHTCTRL, Qt::ControlModifier), up(KEY_RIGHTCTRL)});
    EXPECT_EQ(listener.modifierKey, KEY_RIGHTCTRL);
    EXPECT_EQ(listener.listenings, listenings + 1);

    recorder.toggleRecording();
    play({down(KEY_ESC)});
    EXPECT_EQ(listener.modifierKey, KEY_RIGHTCTRL);
}

TEST_F(ShortcutRecorderTest, ARecorderGoneMidwayGivesTheHotkeyBack)
{
    hotKeyManager.start();
    {
        ShortcutRecorderModel leaving{settings, &hotKeyManager};
        leaving.toggleRecording();
        EXPECT_FALSE(listener.isListening());
    }
    EXPECT_EQ(listener.combination, (KeyCombination{KEY_SPACE, Modifier::alt}));
    play({down(KEY_A)});
    EXPECT_EQ(window.pressed, QList<int>{KEY_A});
}

TEST_F(ShortcutRecorderTest, AStoppedHotkeyStaysStopped)
{
    recorder.toggleRecording();
    play({down(KEY_F5)});
    EXPECT_FALSE(listener.isListening());
}

} // namespace
} // namespace vocto
