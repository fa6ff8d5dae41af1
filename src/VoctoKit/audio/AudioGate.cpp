#include "VoctoKit/audio/AudioGate.h"

#include <algorithm>

namespace vocto::AudioGate {

Decision decide(std::span<const float> levels, double duration, const Thresholds& thresholds)
{
    const auto skipped = std::size_t(std::max<std::int64_t>(0, thresholds.settlingSkipCount));
    if (duration < thresholds.minEvaluationDuration || skipped >= levels.size())
        return Pass{};
    const auto counted = levels.subspan(skipped);
    const auto silent =
        std::ranges::count_if(counted, [&](float level) { return level < thresholds.silenceAmplitude; });
    const auto ratio = float(silent) / float(counted.size());
    if (ratio >= thresholds.rejectRatio)
        return RejectSilence{ratio};
    return Pass{};
}

} // namespace vocto::AudioGate
