#pragma once

#include "ProgramRig.h"
#include "WaylandDesktop.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace vocto::e2e {

/// Vocto on a headless Wayland desktop, started there as the user's session would start it.
class WaylandRig : public ProgramRig {
protected:
    /// Signs in on the X desktop, where the sign-in screen can be driven, before any Wayland desktop starts. The
    /// portals that the X session's programs had the bus start end with it, as they do when the user logs out: the
    /// bus starts them again for the Wayland desktop, with its variables.
    void signInFirst();

    /// Starts Vocto on `desktop` and waits until it printed every line of `ready` and its window is on screen. With
    /// no tray the window opens at start, so the program to dictate into may take the focus only then.
    void startOn(const WaylandDesktop& desktop, const QStringList& ready);

    /// Signs in first, then starts the desktop and, with `start`, Vocto on it. Null where the desktop is not running:
    /// the test is skipped where this machine cannot run it, and fails otherwise.
    std::unique_ptr<WaylandDesktop> startOnNewDesktop(Compositor compositor,
        const std::function<void(const WaylandDesktop& desktop)>& start, const QString& swayConfiguration = {},
        CompositorCrash crash = CompositorCrash::endsTheDesktop);
    /// The same, starting Vocto with `startOn` until it printed every line of `ready`.
    std::unique_ptr<WaylandDesktop> startOnNewDesktop(Compositor compositor, const QStringList& ready,
        const QString& swayConfiguration = {}, CompositorCrash crash = CompositorCrash::endsTheDesktop);

    /// Dictates into a native window, then twice into a second one, with `dictate`, which holds the hotkey while the
    /// clip is spoken: only the dictation that goes on in the window of the one before starts with a space. Each
    /// dictation has to arrive at once, as a paste does.
    void expectSpaceOnlyInTheSameWindow(
        const WaylandDesktop& desktop, const std::function<void(const TargetWindow& target)>& dictate);

    /// Everything that Vocto printed so far.
    const QString& printed();
    std::string log() { return printed().toStdString(); }
    /// The end of what the test desktop's services printed, the portals among them.
    static std::string desktopLog();

private:
    QString m_printed;
};

} // namespace vocto::e2e
