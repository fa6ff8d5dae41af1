#pragma once

#include "VoctoKit/base/Async.h"
#include "VoctoKit/base/Clock.h"
#include "VoctoKit/dictation/CleanupContext.h"

#include <set>

namespace vocto {

struct CleanedText {
    QString text;
    /// Whole milliseconds that the cleanup took.
    qint64 latencyMs = 0;
};

/// Rewrites a transcript: cleanup, a tone, a translation. The engine only calls `cleanupWithLatency`.
class CleanupBackend {
public:
    virtual ~CleanupBackend() = default;

    virtual Task<QString> cleanup(QString text, std::optional<CleanupContext> context) = 0;
    /// Times `cleanup`, unless the backend knows better.
    virtual Task<CleanedText> cleanupWithLatency(QString text, std::optional<CleanupContext> context);

protected:
    /// What the default `cleanupWithLatency` times with: a steady reading finer than a millisecond, so that the whole
    /// milliseconds it reports are those of the time taken, not the difference of two rounded readings.
    virtual std::chrono::nanoseconds steadyTime() const;
};

/// What this machine can do for cleanup at the moment of one request.
class RoutingCleanupCapabilityProvider {
public:
    virtual ~RoutingCleanupCapabilityProvider() = default;

    /// The active on-device cleanup model can rewrite in a tone.
    virtual bool supportsTones() const = 0;
    virtual bool translateMode() const = 0;
    /// The tones that have an on-device prompt.
    virtual std::set<QString> availableLocalTonePrompts() const = 0;
};

} // namespace vocto
