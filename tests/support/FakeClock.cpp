#include "support/FakeClock.h"

#include "support/Testing.h"

namespace vocto {

FakeClock::FakeClock(QDateTime start)
    : m_start(std::move(start))
{
}

FakeClock::~FakeClock()
{
    // Cancels the coroutines that are still asleep.
    while (const auto entry = earliest())
        std::exchange(entry->call, nullptr);
}

void FakeClock::advance(Duration time)
{
    const auto end = m_elapsed + time;
    drainEvents();
    for (auto entry = earliest(); entry && entry->due <= end; entry = earliest()) {
        m_elapsed = entry->due;
        const auto call = entry->interval ? entry->call : std::exchange(entry->call, nullptr);
        entry->due += entry->interval.value_or(0ms);
        entry.reset();
        call();
        drainEvents();
    }
    m_elapsed = end;
}

bool FakeClock::hasTimerIn(Duration time) const
{
    return std::ranges::any_of(m_entries, [&](const auto& weak) {
        const auto entry = weak.lock();
        return entry && entry->call && entry->due == m_elapsed + time;
    });
}

Timer FakeClock::schedule(Duration delay, Repeat repeat, std::function<void()> call)
{
    std::erase_if(m_entries, [](const auto& entry) { return entry.expired(); });
    const auto interval = repeat == Repeat::forever ? std::optional(delay) : std::nullopt;
    auto entry = std::make_shared<Entry>(Entry{m_elapsed + std::max(delay, 0ms), interval, std::move(call)});
    m_entries.push_back(entry);
    return entry;
}

std::shared_ptr<FakeClock::Entry> FakeClock::earliest() const
{
    std::shared_ptr<Entry> first;
    for (const auto& weak : m_entries) {
        if (const auto entry = weak.lock(); entry && entry->call && (!first || entry->due < first->due))
            first = entry;
    }
    return first;
}

} // namespace vocto
