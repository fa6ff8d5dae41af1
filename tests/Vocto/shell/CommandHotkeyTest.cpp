#include "Vocto/shell/CommandHotkeyListener.h"
#include "Vocto/shell/DesktopBinding.h"
#include "Vocto/shell/HotKeyManager.h"

#include "TestDesktop.h"
#include "support/Testing.h"

#include <QLocalSocket>

#include <thread>

namespace vocto {
namespace {

/// An engine that only keeps its phase and counts the calls.
struct TestEngine {
    DictationPhase phase = DictationPhase::idle;
    int starts = 0;
    int stops = 0;

    DictationControl control()
    {
        return {[this] { return phase; }, [this] { ++starts, phase = DictationPhase::recording; },
            [this] { ++stops, phase = DictationPhase::processing; }};
    }
};

/// The running Vocto and the later starts that a desktop's shortcut runs, each from a thread of its own as from a
/// process of its own.
class CommandHotkeyTest : public testing::Test {
protected:
    void send(InstanceCommand command)
    {
        std::thread([this, command] { EXPECT_TRUE(SingleInstance::tell(name, command)); }).join();
        ++sent;
        ASSERT_TRUE(eventually([&] { return received == sent; }));
    }

    /// Tests that run at the same time each have their own.
    const QString name = QString("vocto-command-test-%1").arg(QCoreApplication::applicationPid());
    SingleInstance instance{name};
    int sent = 0;
    int received = 0;
    QMetaObject::Connection counting =
        QObject::connect(&instance, &SingleInstance::hotkeyCommand, [this] { ++received; });
    TestSettings data;
    CommandHotkeyListener listener{instance};
    TestEngine engine;
    HotKeyManager manager{engine.control(), data.settings, listener, [](int keyCode, quint64 modifiers) {
                              return desktopBindingSteps(DesktopKind::sway, keyCode, modifiers, "vocto");
                          }};
};

TEST_F(CommandHotkeyTest, TheDesktopsPressAndReleaseDictateAndStrayOnesDoNothing)
{
    using enum InstanceCommand;
    struct Case {
        HotkeyMode mode;
        std::vector<InstanceCommand> commands;
        int starts;
        int stops;
    };
    for (const auto& [mode, commands, starts, stops] : std::vector<Case>{
             {HotkeyMode::hold, {hotkeyPress, hotkeyRelease}, 1, 1},
             // A release with no press, and a press that comes twice, as when the desktop repeats it.
             {HotkeyMode::hold, {hotkeyRelease, hotkeyPress, hotkeyPress, hotkeyRelease, hotkeyRelease}, 1, 1},
             {HotkeyMode::toggle, {hotkeyPress, hotkeyRelease, hotkeyPress, hotkeyRelease}, 1, 1},
             // Where the desktop tells only presses: one starts, the next stops, whatever the mode.
             {HotkeyMode::hold, {hotkeyToggle, hotkeyToggle}, 1, 1},
             {HotkeyMode::toggle, {hotkeyToggle, hotkeyToggle}, 1, 1},
         }) {
        engine = {};
        data.settings.setHotkeyMode(mode);
        manager.start();
        for (const auto command : commands)
            send(command);
        EXPECT_EQ(engine.starts, starts);
        EXPECT_EQ(engine.stops, stops);
        // While the text is made, nothing starts another dictation.
        send(hotkeyToggle);
        send(hotkeyPress);
        EXPECT_EQ(engine.starts, starts);
        send(hotkeyRelease);
    }
}

TEST_F(CommandHotkeyTest, SignedOutTheCommandsStartNothing)
{
    manager.start();
    manager.stop();
    send(InstanceCommand::hotkeyPress);
    send(InstanceCommand::hotkeyToggle);
    EXPECT_EQ(engine.starts, 0);
}

TEST_F(CommandHotkeyTest, TheStepsToBindTheKeyShowUntilTheDesktopPassesOneOn)
{
    manager.start();
    EXPECT_TRUE(manager.isListening());
    EXPECT_TRUE(manager.needsAccessibility());
    EXPECT_THAT(manager.unavailableReason(), HasText("bindsym --no-repeat Mod1+space exec vocto --hotkey-press"));
    EXPECT_THAT(manager.unavailableReason(), HasText("bindsym --release Mod1+space exec vocto --hotkey-release"));

    send(InstanceCommand::hotkeyPress);
    send(InstanceCommand::hotkeyRelease);
    EXPECT_FALSE(manager.needsAccessibility());
    EXPECT_EQ(manager.unavailableReason(), "");
    EXPECT_THAT(manager.desktopBinding(), HasText("Mod1+space"));

    // A new shortcut has to be bound anew in the desktop.
    data.settings.setHotkeyKeyCode(2);
    data.settings.setHotkeyModifiers(VirtualKeys::controlFlag | VirtualKeys::altFlag);
    EXPECT_TRUE(manager.needsAccessibility());
    EXPECT_THAT(manager.unavailableReason(), HasText("bindsym --no-repeat Ctrl+Mod1+d exec vocto --hotkey-press"));
}

TEST_F(CommandHotkeyTest, AnUnknownOrOverlongMessageIsDroppedAndTheNextCommandStillComes)
{
    manager.start();
    for (const QByteArray& message : {QByteArray("hotkey-explode\n"), QByteArray(4096, 'x')}) {
        std::thread([&] {
            QLocalSocket socket;
            socket.connectToServer(
                QString("%1-%2-%3").arg(name).arg(getuid()).arg(qEnvironmentVariable("DISPLAY").remove(':')));
            ASSERT_TRUE(socket.waitForConnected(2000));
            socket.write(message);
            socket.waitForBytesWritten(2000);
            socket.waitForDisconnected(2000);
        }).join();
    }
    send(InstanceCommand::hotkeyToggle);
    EXPECT_EQ(engine.starts, 1);
}

TEST(DesktopBinding, TellsEachDesktopWhatToBind)
{
    struct Case {
        DesktopKind desktop;
        int keyCode;
        quint64 modifiers;
        QString contains;
    };
    for (const auto& [desktop, keyCode, modifiers, contains] : std::vector<Case>{
             {DesktopKind::sway, 49, VirtualKeys::altFlag, "bindsym --release Mod1+space exec vocto --hotkey-release"},
             {DesktopKind::sway, 101, VirtualKeys::superFlag | VirtualKeys::shiftFlag,
                 "bindsym --no-repeat Mod4+Shift+F9 exec vocto --hotkey-press"},
             // A modifier key alone, by its own name.
             {DesktopKind::sway, 61, 0, "bindsym --no-repeat Alt_R exec vocto --hotkey-press"},
             {DesktopKind::gnome, 49, VirtualKeys::altFlag, "“vocto --hotkey-toggle” and the shortcut Alt+Space"},
             {DesktopKind::otherWayland, 49, VirtualKeys::altFlag, "runs “vocto --hotkey-toggle”, with Alt+Space"},
         }) {
        EXPECT_THAT(desktopBindingSteps(desktop, keyCode, modifiers, "vocto"), HasText(contains));
    }
}

TEST(DesktopBinding, AProgramOutsideThePathIsRunByItsPathAsOneWord)
{
    EXPECT_EQ(commandForShortcuts("/opt/vocto/bin/vocto-not-on-path"), "/opt/vocto/bin/vocto-not-on-path");
    EXPECT_EQ(commandForShortcuts("/home/ann/My Apps/it's/vocto"), R"('/home/ann/My Apps/it'\''s/vocto')");
}

} // namespace
} // namespace vocto
