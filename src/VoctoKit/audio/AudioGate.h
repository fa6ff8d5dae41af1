#pragma once

#include <cstdint>
#include <span>
#include <variant>

namespace vocto {

/// Judges whether a recording is mostly silence. The recorder has its own test; this one also knows a minimum
/// duration below which it judges nothing.
namespace AudioGate {

struct Thresholds {
    float silenceAmplitude = 0.02F;
    float rejectRatio = 0.8F;
    std::int64_t settlingSkipCount = 20;
    double minEvaluationDuration = 2.0;

    static constexpr Thresholds standard() { return {}; }
    bool operator==(const Thresholds&) const = default;
};

struct RejectSilence {
    float silenceRatio = 0;
    bool operator==(const RejectSilence&) const = default;
};
struct Pass {
    bool operator==(const Pass&) const = default;
};
using Decision = std::variant<RejectSilence, Pass>;

Decision decide(std::span<const float> levels, double duration, const Thresholds& thresholds = Thresholds::standard());

} // namespace AudioGate

} // namespace vocto
