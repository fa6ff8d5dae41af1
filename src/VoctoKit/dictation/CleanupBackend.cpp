#include "VoctoKit/dictation/CleanupBackend.h"

namespace vocto {

Task<CleanedText> CleanupBackend::cleanupWithLatency(QString text, std::optional<CleanupContext> context)
{
    const auto& timer = clock();
    const auto start = timer.monotonic();
    auto cleaned = co_await cleanup(std::move(text), std::move(context));
    co_return CleanedText{std::move(cleaned), (timer.monotonic() - start).count()};
}

const Clock& CleanupBackend::clock() const
{
    static const SystemClock system;
    return system;
}

} // namespace vocto
