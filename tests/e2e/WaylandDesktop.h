#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

#include <sys/types.h>

namespace vocto::e2e {

enum class Compositor { kwin, sway, gnome };

QString nameOf(Compositor compositor);

/// The order in which held keys go up: the last pressed first, as usual, or the first pressed first.
enum class LetGo { inReverse, inOrder };

/// What becomes of the desktop when its compositor crashes.
enum class CompositorCrash {
    /// It ends with it, as GNOME and sway do, and KWin started on its own.
    endsTheDesktop,
    /// As KDE Plasma's session runs KWin: under its wrapper, which holds the displays and starts KWin and Xwayland
    /// again behind them.
    restartsTheCompositor,
};

/// A headless Wayland desktop with Xwayland, started for one test on the test's own session bus, sound server and
/// keyring. Each finds a free display of its own, so that tests at the same time do not meet.
class WaylandDesktop {
public:
    /// `swayConfiguration` is added to sway's configuration; its bindings hand a name to the test with
    /// `exec %binding% NAME`.
    explicit WaylandDesktop(Compositor compositor, const QString& swayConfiguration = {},
        CompositorCrash crash = CompositorCrash::endsTheDesktop);
    ~WaylandDesktop();
    WaylandDesktop(const WaylandDesktop&) = delete;
    WaylandDesktop& operator=(const WaylandDesktop&) = delete;

    Compositor compositor() const { return m_compositor; }
    bool isRunning() const { return m_problem.isEmpty(); }
    /// Why it is not running; `cannotRunHere` when this machine lacks what the compositor needs.
    QString problem() const { return m_problem; }
    bool cannotRunHere() const { return m_cannotRunHere; }

    /// The variables of a program started on this desktop, over `base`.
    QProcessEnvironment environment(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;
    QString variable(const QString& name) const { return m_variables.value(name); }

    /// Presses and lets go of keys as the user's keyboard would: "d56" down and "u56" up by evdev code, "s800" a pause
    /// in milliseconds. False, with the reason in the log, when the desktop took none.
    bool press(const QStringList& steps) const;
    /// Holds the keys down (in order) on one device until `letGo` lets them go (in reverse order): KWin 6, as sway and
    /// GNOME do, lets go of a device's keys when the device goes. KWin only.
    std::unique_ptr<QProcess> hold(const QList<int>& evdevCodes) const;
    bool letGo(QProcess& keys) const;
    /// Presses the keys (in order), holds them for that long and lets them go, while the test goes on, on one device
    /// throughout.
    std::unique_ptr<QProcess> holdFor(
        const QList<int>& evdevCodes, std::chrono::milliseconds time, LetGo order = LetGo::inReverse) const;

    /// The program that sway's bindings run: it hands its argument to `takeBindings`.
    QString binding() const { return m_folder.filePath("binding"); }
    /// The names that the bindings handed over since the last call, in order.
    QStringList takeBindings();

    /// The process of the compositor that runs now, where the compositor restarts; 0 when none is known.
    pid_t compositorProcess() const;
    /// Ends the whole desktop, as the end of the session does.
    void end();

    /// What the compositor and its helpers printed.
    QString log() const;

private:
    Compositor m_compositor;
    QTemporaryDir m_folder;
    QProcess m_process;
    QProcessEnvironment m_variables;
    QString m_problem;
    bool m_cannotRunHere = false;
    qsizetype m_bindingsRead = 0;
};

/// Starts a desktop for a test. Null where it is not running: the test is skipped where this machine cannot run the
/// compositor, and fails otherwise.
std::unique_ptr<WaylandDesktop> startDesktop(Compositor compositor, const QString& swayConfiguration = {},
    CompositorCrash crash = CompositorCrash::endsTheDesktop);

/// A program to dictate into: a text area, native on Wayland or an X program in Xwayland, that reports its text and
/// its focus.
class TargetWindow {
public:
    enum class Kind { native, xwayland };

    TargetWindow(const WaylandDesktop& desktop, Kind kind, const QString& title);
    ~TargetWindow();
    TargetWindow(const TargetWindow&) = delete;
    TargetWindow& operator=(const TargetWindow&) = delete;

    bool hasFocus() const;
    /// Whether it lost the focus at any time after it first had it.
    bool lostFocus() const;
    /// Everything it holds.
    QString text() const;
    /// The Qt platform that it runs on: "wayland" or "xcb".
    QString platform() const;
    QString journal() const;

private:
    QStringList lines() const;

    QTemporaryDir m_folder;
    QProcess m_process;
};

} // namespace vocto::e2e
