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

float ofFrames(std::span<const float> samples, int channels)
{
    const auto width = std::size_t(channels);
    const auto frames = samples.size() / width;
    double sum = 0;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        double mean = 0;
        for (std::size_t channel = 0; channel < width; ++channel)
            mean += samples[frame * width + channel];
        mean /= double(width);
        sum += mean * mean;
    }
    const auto rms = std::sqrt(sum / double(frames));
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
