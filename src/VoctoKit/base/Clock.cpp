#include "VoctoKit/base/Clock.h"

#include <QTimer>

namespace vocto {

Timer Clock::after(Duration delay, std::function<void()> call)
{
    return schedule(delay, Repeat::once, std::move(call));
}

Timer Clock::every(Duration interval, std::function<void()> call)
{
    return schedule(interval, Repeat::forever, std::move(call));
}

Task<> Clock::sleep(Duration delay)
{
    Task<> elapsed;
    Timer timer;
    {
        // Only the timer holds the promise, so a clock that drops its timers cancels the sleeper.
        const Promise<> promise;
        elapsed = promise.task();
        timer = after(delay, [promise] { promise.resolve(); });
    }
    co_await elapsed;
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

Duration SystemClock::monotonic() const
{
    return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch());
}

Timer SystemClock::schedule(Duration delay, Repeat repeat, std::function<void()> call)
{
    auto timer = std::make_shared<QTimer>();
    timer->setSingleShot(repeat == Repeat::once);
    timer->setTimerType(Qt::PreciseTimer);
    // Qt keeps the function alive until it returns, even when it destroys the timer.
    timer->callOnTimeout(std::move(call));
    timer->start(std::clamp(delay, 0ms, Duration(std::numeric_limits<int>::max())));
    return timer;
}

} // namespace vocto
