#include "NotificationInbox.h"
#include "WaylandRig.h"

#include <QFile>

#include <csignal>
#include <linux/input-event-codes.h>

namespace vocto::e2e {
namespace {

const QList<int> altSpace{KEY_LEFTALT, KEY_SPACE};

/// Vocto on a Wayland desktop whose compositor goes: Vocto's windows are X windows there, and Xwayland goes with it.
class CompositorRestartOnDesktop : public WaylandRig {
protected:
    /// The process that does Vocto's work, under the one that the desktop started; 0 while there is none.
    pid_t program() const
    {
        const auto started = QString::number(vocto.processId());
        QFile children("/proc/" + started + "/task/" + started + "/children");
        if (!children.open(QIODevice::ReadOnly))
            return 0;
        return pid_t(QString::fromLatin1(children.readAll()).section(' ', 0, 0).toInt());
    }

    /// Until the desktop gave Vocto its shortcut and its keyboard, that many times since Vocto first started.
    bool readyOnKde(qsizetype times)
    {
        return eventually([&] {
            return printed().count("The desktop gave our shortcut Alt+Space") >= times
                && printed().count("The desktop gave us a keyboard") >= times;
        });
    }
};

TEST_F(CompositorRestartOnDesktop, OnKdeVoctoComesBackWhenKWinCrashesAndThenDictatesOnceIntoTheWindowInFront)
{
    signInFirst();
    const NotificationInbox inbox;
    ASSERT_TRUE(inbox.isServing()) << "another program shows this bus's notifications";
    const auto desktop = startDesktop(Compositor::kwin, {}, CompositorCrash::restartsTheCompositor);
    if (!desktop)
        return;
    startOn(*desktop, {"The desktop gave our shortcut Alt+Space", "The desktop gave us a keyboard"});
    const auto firstProgram = program();
    ASSERT_NE(firstProgram, 0);
    const auto kept = storedHistory().size();

    // KWin crashes while the user holds the key and speaks.
    const auto crashed = desktop->compositorProcess();
    ASSERT_NE(crashed, 0);
    {
        const TargetWindow before(*desktop, TargetWindow::Kind::native, "before");
        ASSERT_TRUE(eventually([&] { return before.hasFocus(); })) << before.journal().toStdString();
        const auto held = desktop->hold(altSpace);
        ASSERT_TRUE(eventually([] { return microphoneInUse(); })) << "Vocto never began to listen: " << log();
        const Utterance utterance(spokenClip);
        ASSERT_EQ(::kill(crashed, SIGSEGV), 0);
        EXPECT_TRUE(eventually([&] {
            return printed().contains("Started again after the desktop restarted during a dictation");
        })) << log()
            << desktopLog();
        EXPECT_EQ(before.text(), "") << "typed before the crash";
    }
    ASSERT_EQ(vocto.state(), QProcess::Running) << log();
    EXPECT_NE(program(), firstProgram);
    EXPECT_NE(desktop->compositorProcess(), crashed);
    EXPECT_TRUE(eventually([&] {
        return std::ranges::any_of(inbox.received(), [](const auto& notification) {
            return notification.title == "Vocto started again"
                && notification.body.contains("That dictation was lost, and nothing of it was typed");
        });
    })) << log();
    // Idle, and ready once the desktop gave it its shortcut and its keyboard again.
    EXPECT_TRUE(eventually([] { return !microphoneInUse(); }));
    ASSERT_TRUE(readyOnKde(2)) << log() << desktopLog();
    EXPECT_EQ(storedHistory().size(), kept) << "the lost dictation was kept";

    // The next dictation goes once into the window in front, and into no other.
    const TargetWindow other(*desktop, TargetWindow::Kind::xwayland, "other");
    ASSERT_TRUE(eventually([&] { return other.hasFocus(); })) << other.journal().toStdString();
    const TargetWindow target(*desktop, TargetWindow::Kind::native, "target");
    ASSERT_TRUE(eventually([&] { return target.hasFocus(); })) << target.journal().toStdString();
    const auto held = desktop->hold(altSpace);
    EXPECT_TRUE(eventually([] { return microphoneInUse(); })) << "Vocto never began to listen: " << log();
    EXPECT_TRUE(speak(spokenClip));
    EXPECT_TRUE(desktop->letGo(*held));
    EXPECT_TRUE(eventually([&] { return wasHeard(target.text()); }, std::chrono::minutes(3)))
        << target.journal().toStdString() << log() << desktopLog();
    EXPECT_TRUE(eventually([&] { return storedHistory().size() == kept + 1; })) << storedHistory().size();
    EXPECT_EQ(other.text(), "");
    EXPECT_FALSE(target.lostFocus()) << target.journal().toStdString();
    EXPECT_EQ(printed().count("Started again after the desktop restarted"), 1) << log();
}

pid_t parentOf(pid_t process)
{
    QFile status(QString("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression parent("^PPid:\\s*(\\d+)$", QRegularExpression::MultilineOption);
    return pid_t(parent.match(QString::fromLatin1(status.readAll())).captured(1).toInt());
}

/// Every other end of Vocto is the end that it was before: the same exit status, and no process of it left.
struct Ending {
    const char* name;
    Compositor compositor;
    CompositorCrash crash;
    /// Ends Vocto, given the process that the desktop started and the one that does Vocto's work.
    std::function<void(WaylandDesktop& desktop, pid_t started, pid_t program)> end;
    QProcess::ExitStatus status;
    int exitCode;
};

class CompositorRestartEndingOnDesktop : public CompositorRestartOnDesktop,
                                         public testing::WithParamInterface<Ending> {};

TEST_P(CompositorRestartEndingOnDesktop, EndsAsBefore)
{
    const auto& ending = GetParam();
    const auto desktop = startOnNewDesktop(ending.compositor,
        {ending.compositor == Compositor::sway ? "bindsym --release" : "The desktop gave our shortcut Alt+Space"}, {},
        ending.crash);
    if (!desktop)
        return;
    const auto working = program();
    ASSERT_NE(working, 0);
    ending.end(*desktop, pid_t(vocto.processId()), working);
    // Past the minute for which it waits for a desktop that may come back.
    ASSERT_TRUE(eventually([&] { return vocto.state() == QProcess::NotRunning; }, std::chrono::minutes(3))) << log();
    EXPECT_EQ(vocto.exitStatus(), ending.status) << log();
    if (ending.status == QProcess::NormalExit)
        EXPECT_EQ(vocto.exitCode(), ending.exitCode) << log();
    EXPECT_TRUE(eventually([&] { return ::kill(working, 0) != 0; })) << "Vocto's work goes on";
    EXPECT_FALSE(printed().contains("Started again")) << log();
}

INSTANTIATE_TEST_SUITE_P(Endings, CompositorRestartEndingOnDesktop,
    testing::Values(
        // The desktop's log-out and the tests end Vocto so; it quits as its Quit command does.
        Ending{"SigtermToVocto", Compositor::kwin, CompositorCrash::restartsTheCompositor,
            [](WaylandDesktop&, pid_t started, pid_t) { ::kill(started, SIGTERM); }, QProcess::NormalExit, 0},
        // Its own Quit takes this way out.
        Ending{"QuitOnItsOwn", Compositor::kwin, CompositorCrash::restartsTheCompositor,
            [](WaylandDesktop&, pid_t, pid_t program) { ::kill(program, SIGTERM); }, QProcess::NormalExit, 0},
        Ending{"Crash", Compositor::kwin, CompositorCrash::restartsTheCompositor,
            [](WaylandDesktop&, pid_t, pid_t program) { ::kill(program, SIGKILL); }, QProcess::CrashExit, 0},
        // Qt's end when the X connection breaks.
        // While Vocto waits for a desktop that does not answer yet.
        Ending{"SigtermWhileTheDesktopIsAway", Compositor::kwin, CompositorCrash::restartsTheCompositor,
            [](WaylandDesktop& desktop, pid_t started, pid_t program) {
                const auto kwin = desktop.compositorProcess();
                const auto wrapper = parentOf(kwin);
                ASSERT_NE(wrapper, 0);
                ::kill(wrapper, SIGSTOP);
                ::kill(kwin, SIGSEGV);
                EXPECT_TRUE(eventually([&] { return ::kill(program, 0) != 0; })) << "Vocto outlived its display";
                ::kill(started, SIGTERM);
                ::kill(wrapper, SIGCONT);
            },
            QProcess::NormalExit, 1},
        // Its sockets are held, and nothing answers on them: Vocto gives up after a minute.
        Ending{"DesktopNeverAnswers", Compositor::kwin, CompositorCrash::restartsTheCompositor,
            [](WaylandDesktop& desktop, pid_t, pid_t) {
                const auto kwin = desktop.compositorProcess();
                const auto wrapper = parentOf(kwin);
                ASSERT_NE(wrapper, 0);
                ::kill(wrapper, SIGSTOP);
                ::kill(kwin, SIGSEGV);
            },
            QProcess::NormalExit, 1},
        Ending{"KdeEnds", Compositor::kwin, CompositorCrash::restartsTheCompositor,
            [](WaylandDesktop& desktop, pid_t, pid_t) { desktop.end(); }, QProcess::NormalExit, 1},
        Ending{"SwayEnds", Compositor::sway, CompositorCrash::endsTheDesktop,
            [](WaylandDesktop& desktop, pid_t, pid_t) { desktop.end(); }, QProcess::NormalExit, 1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vocto::e2e
