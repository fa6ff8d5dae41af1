#include "VoctoKit/dictation/CleanupBackend.h"

namespace vocto {

Task<CleanedText> CleanupBackend::cleanupWithLatency(QString text, std::optional<CleanupContext> context)
{
    const auto start = steadyTime();
    auto cleaned = co_await cleanup(std::move(text), std::move(context));
    co_return CleanedText{std::move(cleaned), std::chrono::duration_cast<Duration>(steadyTime() - start).count()};
}

std::chrono::nanoseconds CleanupBackend::steadyTime() const
{
    return std::chrono::steady_clock::now().time_since_epoch();
}

} // namespace vocto
