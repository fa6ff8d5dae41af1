#include "VoctoKit/base/Async.h"

#include "VoctoKit/base/Log.h"

#include <QCoreApplication>
#include <QTimer>

#include <atomic>

namespace vocto {

namespace {

const Logger logger{"task"};

Task<> logFailure(Task<> task)
{
    try {
        co_await task;
    } catch (const std::exception& error) {
        logger.error("A background task failed: {}", error);
    } catch (const Cancelled&) {
        logger.debug("A background task was cancelled");
    }
}

/// Work on its way to the main thread. Qt deletes a posted event on the thread that took it, so what the work holds
/// is released there; a functor queued with invokeMethod is let go by whichever thread drops it last, which is the
/// poster when the main thread has run it first.
class WorkEvent final : public QEvent {
public:
    static inline const auto kind = QEvent::Type(QEvent::registerEventType());

    explicit WorkEvent(std::function<void()> work)
        : QEvent(kind)
        , m_work(std::move(work))
    {
    }

    void run() const { m_work(); }

private:
    std::function<void()> m_work;
};

/// Qt's event queue orders what a poster wrote before the work's run; the thread sanitizer cannot see into Qt, so the
/// order is stated here too, where it can.
std::atomic<quint64> postings = 0;

class Mailbox final : public QObject {
    bool event(QEvent* event) override
    {
        postings.load(std::memory_order_acquire);
        if (event->type() != WorkEvent::kind)
            return QObject::event(event);
        static_cast<WorkEvent*>(event)->run();
        return true;
    }
};

/// Made by the first caller, on whichever thread, and handed to the main thread.
QObject& mailbox(const QCoreApplication& application)
{
    static auto* const box = [&] {
        auto* made = new Mailbox;
        made->moveToThread(application.thread());
        return made;
    }();
    return *box;
}

} // namespace

void post(std::function<void()> work)
{
    if (const auto* application = QCoreApplication::instance()) {
        auto* event = new WorkEvent(std::move(work));
        postings.fetch_add(1, std::memory_order_release);
        QCoreApplication::postEvent(&mailbox(*application), event);
    }
}

Task<> nextTurn()
{
    // A timer, not a posted event: the events already waiting, such as a quit signal's, come first.
    Promise<void> turn;
    QTimer::singleShot(0, [turn] { turn.resolve(); });
    co_await turn.task();
}

void detach(Task<> task)
{
    logFailure(std::move(task));
}

} // namespace vocto
