#pragma once

#include "VoctoKit/base/Clock.h"

#include <vector>

namespace vocto {

/// Time that moves only when the test says so.
class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime::currentDateTimeUtc());
    ~FakeClock() override;

    QDateTime now() const override { return m_start.addMSecs(m_elapsed.count()); }
    Duration monotonic() const override { return m_elapsed; }

    /// Fires the timers that fall due, in order, and lets the coroutines that they wake run.
    void advance(Duration time);
    /// Whether a timer is due in exactly that time.
    bool hasTimerIn(Duration time) const;

private:
    struct Entry {
        Duration due;
        std::optional<Duration> interval;
        std::function<void()> call;
    };

    Timer schedule(Duration delay, Repeat repeat, std::function<void()> call) override;
    std::shared_ptr<Entry> earliest() const;

    QDateTime m_start;
    Duration m_elapsed{};
    std::vector<std::weak_ptr<Entry>> m_entries;
};

} // namespace vocto
