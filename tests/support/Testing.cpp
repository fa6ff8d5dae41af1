#include "support/Testing.h"

#include "VoctoKit/base/Error.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <mutex>

namespace vocto {

namespace {

std::mutex capturedMutex;
QString captured;

} // namespace

bool eventually(const std::function<bool()>& condition, std::chrono::seconds limit)
{
    const QDeadlineTimer deadline(limit);
    QTimer poll; // for conditions that change with no event, such as another process's doing
    poll.start(5);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void drainEvents()
{
    // Each turn resumes one link of a chain of coroutines; none of ours is nearly this long.
    for (int turn = 0; turn < 32; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QString failureOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& error) {
        return messageOf(error);
    }
    return {};
}

LogCapture::LogCapture()
    : m_previous(qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& line) {
        const std::scoped_lock lock(capturedMutex);
        captured += line + '\n';
    }))
{
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    const std::scoped_lock lock(capturedMutex);
    captured.clear();
}

QString LogCapture::text() const
{
    const std::scoped_lock lock(capturedMutex);
    return captured;
}

} // namespace vocto
