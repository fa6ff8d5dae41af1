#include "VoctoKit/audio/InputLevel.h"

#include <algorithm>
#include <cmath>

namespace vocto::level {

namespace {

constexpr float fullScaleFactor = 24;
constexpr float silenceLevel = 0.02F;
constexpr float silentShare = 0.8F;
constexpr std::size_t settlingSamples = 20;

} // namespace

float ofSamples(std::span<const float> samples)
{
    double sum = 0;
    for (const float sample : samples)
        sum += double(sample) * sample;
    const auto rms = std::sqrt(sum / double(samples.size()));
    return std::min(1.0F, float(rms) * fullScaleFactor);
}

float ofPower(float decibels)
{
    return std::min(1.0F, std::pow(10.0F, decibels / 20) * fullScaleFactor);
}

bool showsSpeech(std::span<const float> samples)
{
    const auto counted = samples.size() > settlingSamples ? samples.subspan(settlingSamples) : samples;
    if (counted.empty())
        return false;
    const auto silent = std::ranges::count_if(counted, [](float sample) { return sample < silenceLevel; });
    return float(silent) / float(counted.size()) < silentShare;
}

} // namespace vocto::level
