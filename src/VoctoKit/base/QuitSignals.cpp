#include "VoctoKit/base/QuitSignals.h"

#include "VoctoKit/base/Log.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vocto {

namespace {

const Logger logger("app");

/// The write end, for the handler: a signal handler may do little more than write a byte.
volatile std::sig_atomic_t signalPipe = -1;

constexpr int quitSignals[] = {SIGTERM, SIGINT};

void onSignal(int signal)
{
    const auto number = static_cast<unsigned char>(signal);
    // Nothing to do when it fails: the pipe is full of quit requests already.
    [[maybe_unused]] const auto written = ::write(signalPipe, &number, 1);
}

} // namespace

QuitSignals::QuitSignals()
{
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        logger.warning("Cannot listen for quit signals: {}", std::strerror(errno));
        return;
    }
    signalPipe = m_pipe[1];
    m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &QuitSignals::readSignal);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : quitSignals)
        sigaction(signal, &action, nullptr);
}

QuitSignals::~QuitSignals()
{
    if (m_pipe[0] < 0)
        return;
    for (const int signal : quitSignals)
        std::signal(signal, SIG_DFL);
    signalPipe = -1;
    m_notifier.reset();
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void QuitSignals::readSignal()
{
    unsigned char number = 0;
    while (::read(m_pipe[0], &number, 1) == 1) {
        logger.info("Quitting on signal {}", int(number));
        Q_EMIT quitRequested(number);
    }
}

} // namespace vocto
