#pragma once

#include "VoctoKit/base/Clock.h"

namespace vocto {

/// A value that moves to its target as a damped spring does: quickly, a little past it, and back. The overlay grows,
/// narrows and shrinks with it.
class Spring {
public:
    /// The time of one swing, and how quickly the swings die down (1 would not swing past the target at all).
    static constexpr Duration response{400};
    static constexpr double dampingFraction = 0.7;

    explicit Spring(double value)
        : m_from(value)
        , m_to(value)
    {
    }

    /// Starts moving from where the value is at `now`.
    void setTarget(double target, Duration now);
    double target() const { return m_to; }
    double at(Duration now) const;
    /// Whether it has come to rest, so that nothing needs drawing for it any more.
    bool isSettled(Duration now) const;

private:
    double m_from;
    double m_to;
    Duration m_start{};
};

} // namespace vocto
