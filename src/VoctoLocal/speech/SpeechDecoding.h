#pragma once

#include <optional>

namespace vocto {

enum class SpeechTask { transcribe, translate };
enum class TimestampTokens { skipped, decoded };

/// How the decoder searches. The defaults suit a full-precision model.
struct SpeechDecoding {
    SpeechTask task = SpeechTask::transcribe;
    float temperature = 0;
    /// When a reply fails the thresholds, it is decoded again this much hotter, up to this many times.
    float temperatureIncrement = 0.2F;
    int fallbackRetries = 5;
    /// Candidates drawn at each temperature above zero.
    int candidates = 5;
    TimestampTokens timestamps = TimestampTokens::skipped;
    /// Below this a reply repeats itself too much; none accepts any.
    std::optional<float> entropyThreshold = 2.4F;
    std::optional<float> logProbabilityThreshold = -1.0F;
    /// Above this, a window whose reply is also unlikely counts as silence.
    std::optional<float> noSpeechThreshold = 0.6F;
};

} // namespace vocto
