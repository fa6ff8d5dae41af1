#pragma once

#include "VoctoKit/base/Async.h"
#include "VoctoKit/base/Error.h"

#include <QDateTime>

#include <chrono>
#include <functional>
#include <memory>

namespace vocto {

using namespace std::chrono_literals;
using Duration = std::chrono::milliseconds;

/// A scheduled call. Resetting or destroying it cancels the call, also from inside the call.
using Timer = std::shared_ptr<void>;

class TimedOut : public Error {
public:
    TimedOut()
        : Error("The request timed out.")
    {
    }
};

/// Time and timers for the main thread. Everything that waits takes one, so that tests can move time.
class Clock {
public:
    virtual ~Clock() = default;

    virtual QDateTime now() const = 0;
    /// Never jumps; only differences mean something.
    virtual Duration monotonic() const = 0;

    [[nodiscard]] Timer after(Duration delay, std::function<void()> call);
    [[nodiscard]] Timer every(Duration interval, std::function<void()> call);
    Task<> sleep(Duration delay);

    /// The task's outcome, or `TimedOut`. The task itself runs on.
    template <typename T>
    Task<T> withTimeout(Duration limit, Task<T> task)
    {
        const Promise<T> outcome;
        const auto timer = after(limit, [outcome] { outcome.reject(TimedOut()); });
        detach(settleWith(std::move(task), outcome));
        co_return co_await outcome.task();
    }

protected:
    enum class Repeat { once, forever };
    virtual Timer schedule(Duration delay, Repeat repeat, std::function<void()> call) = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    Duration monotonic() const override;

private:
    Timer schedule(Duration delay, Repeat repeat, std::function<void()> call) override;
};

} // namespace vocto
