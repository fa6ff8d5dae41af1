#include "VoctoDesktop/CompositorRestarts.h"

#include "VoctoDesktop/DesktopSession.h"
#include "VoctoKit/base/Log.h"

#include <QGuiApplication>
#include <QProcessEnvironment>

#include <wayland-client.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vocto {

/// A page that the child writes and its keeper reads once the child has ended: no pipe to fill, nothing left open in
/// the programs that the child starts.
struct CompositorRestarts::Shared {
    std::atomic<bool> displayLost{false};
    std::atomic<bool> dictationUnderWay{false};
};

namespace {

const Logger logger("app");

/// What a desktop's log-out, a terminal or the user send the program: the keeper hands them on.
constexpr int handedOn[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2};

volatile std::sig_atomic_t childProcess = 0;
/// The process that waits for the displays, while one does.
volatile std::sig_atomic_t probeProcess = 0;
/// The last signal that came: every one of them ends the program, so the keeper then ends as the child did.
volatile std::sig_atomic_t stopSignal = 0;

/// The child's view of the shared page, for its check at exit.
CompositorRestarts::Shared* watched = nullptr;

void handOn(int signal)
{
    stopSignal = signal;
    if (childProcess > 0)
        ::kill(childProcess, signal);
    else if (probeProcess > 0)
        ::kill(probeProcess, SIGKILL);
}

sigset_t handedOnSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : handedOn)
        sigaddset(&set, signal);
    return set;
}

void setHandlers(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : handedOn)
        sigaction(signal, &action, nullptr);
}

/// A process of the keeper's that does the program's work: default signals, and it ends with its keeper.
void becomeChildOf(pid_t keeper)
{
    setHandlers(SIG_DFL);
    const auto set = handedOnSet();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The keeper may have gone before the line above.
    if (getppid() != keeper)
        ::raise(SIGKILL);
}

[[noreturn]] void endAs(int status)
{
    std::fflush(nullptr);
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        // The child left its core already, where the system keeps them.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        std::signal(signal, SIG_DFL);
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, signal);
        sigprocmask(SIG_UNBLOCK, &set, nullptr);
        ::raise(signal);
        _exit(128 + signal);
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

int waitFor(pid_t process)
{
    int status = 0;
    while (waitpid(process, &status, 0) < 0) {
        if (errno != EINTR)
            return 0;
    }
    return status;
}

enum class Displays { back, gone, silent };

constexpr int displaysBack = 0;
constexpr int displaysGone = 3;

/// Waits until the Wayland compositor and the X server both answer. A desktop that keeps its displays holds their
/// sockets, so a connection waits there until a server takes it; a Wayland socket that nothing listens on any more
/// went with its desktop.
[[noreturn]] void probeDisplays()
{
    for (;;) {
        auto* wayland = wl_display_connect(nullptr);
        if (!wayland && (errno == ECONNREFUSED || errno == ENOENT))
            _exit(displaysGone);
        const bool waylandAnswered = wayland && wl_display_roundtrip(wayland) >= 0;
        if (wayland)
            wl_display_disconnect(wayland);
        if (waylandAnswered) {
            int screen = 0;
            auto* x = xcb_connect(nullptr, &screen);
            const bool xAnswered = xcb_connection_has_error(x) == 0;
            xcb_disconnect(x);
            if (xAnswered)
                _exit(displaysBack);
        }
        usleep(200'000);
    }
}

/// In a process of its own, which the limit ends: the libraries wait for an answer without one.
Displays awaitDisplays(std::chrono::seconds limit)
{
    const pid_t keeper = getpid();
    const auto set = handedOnSet();
    sigprocmask(SIG_BLOCK, &set, nullptr);
    // A signal that came before the block ends the wait before it begins; one that comes after ends the probe.
    if (stopSignal) {
        sigprocmask(SIG_UNBLOCK, &set, nullptr);
        return Displays::silent;
    }
    const pid_t probe = fork();
    if (probe == 0) {
        becomeChildOf(keeper);
        alarm(unsigned(limit.count()));
        probeDisplays();
    }
    probeProcess = probe;
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    if (probe < 0)
        return Displays::gone;
    const int status = waitFor(probe);
    probeProcess = 0;
    if (WIFEXITED(status) && WEXITSTATUS(status) == displaysBack)
        return Displays::back;
    if (WIFEXITED(status) && WEXITSTATUS(status) == displaysGone)
        return Displays::gone;
    return Displays::silent;
}

/// Where Vocto's windows are X windows inside a Wayland session: there the compositor takes them with it.
bool livesInXwayland(const QProcessEnvironment& environment)
{
    const auto session = DesktopSession::of(environment);
    const auto platform = environment.value("QT_QPA_PLATFORM");
    return session.isWayland() && session.hasXServer && !environment.value("WAYLAND_DISPLAY").isEmpty()
        && (platform.isEmpty() || platform == "xcb");
}

} // namespace

CompositorRestarts::CompositorRestarts(Shared* shared, Start start)
    : m_shared(shared)
    , m_start(start)
{
}

CompositorRestarts CompositorRestarts::keepRunning()
{
    if (!livesInXwayland(QProcessEnvironment::systemEnvironment()))
        return {};
    void* page = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) {
        logger.warning("Vocto will not come back by itself after the desktop restarts: {}", std::strerror(errno));
        return {};
    }
    auto* shared = new (page) Shared;
    const pid_t keeper = getpid();
    const auto set = handedOnSet();
    setHandlers(handOn);
    auto start = Start::first;
    for (;;) {
        shared->displayLost = false;
        shared->dictationUnderWay = false;
        // No signal may come between the child's start and its id being known.
        sigprocmask(SIG_BLOCK, &set, nullptr);
        const pid_t child = fork();
        if (child == 0) {
            becomeChildOf(keeper);
            watched = shared;
            return {shared, start};
        }
        if (child < 0) {
            logger.warning("Vocto will not come back by itself after the desktop restarts: {}", std::strerror(errno));
            setHandlers(SIG_DFL);
            sigprocmask(SIG_UNBLOCK, &set, nullptr);
            if (start == Start::first)
                return {};
            _exit(1);
        }
        childProcess = child;
        sigprocmask(SIG_UNBLOCK, &set, nullptr);
        const int status = waitFor(child);
        childProcess = 0;
        if (!shared->displayLost || stopSignal)
            endAs(status);
        const bool dictation = shared->dictationUnderWay;
        logger.info("Vocto lost its display: waiting up to {} s for the desktop's displays to answer again",
            qint64(comebackLimit.count()));
        const auto displays = awaitDisplays(comebackLimit);
        if (stopSignal)
            endAs(status);
        if (displays != Displays::back) {
            logger.info(displays == Displays::gone ? "The desktop's displays are gone: Vocto ends with them"
                                                   : "The desktop's displays did not answer in time: Vocto ends");
            endAs(status);
        }
        logger.info("The desktop's displays answer again: Vocto starts again");
        start = dictation ? Start::afterRestartDuringDictation : Start::afterRestart;
    }
}

void CompositorRestarts::watchDisplay() const
{
    if (!m_shared)
        return;
    // Qt ends the program with exit() when its X connection breaks, from the event loop, with the application
    // still there to ask.
    std::atexit([] {
        if (!watched || !qGuiApp || QGuiApplication::platformName() != "xcb")
            return;
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 && x11->connection() && xcb_connection_has_error(x11->connection()) != 0)
            watched->displayLost = true;
    });
}

void CompositorRestarts::setDictationUnderWay(bool underWay) const
{
    if (m_shared)
        m_shared->dictationUnderWay = underWay;
}

} // namespace vocto
