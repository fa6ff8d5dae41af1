#pragma once

#include "VoctoKit/audio/Ffmpeg.h"
#include "VoctoKit/audio/SoundServer.h"

#include <span>
#include <vector>

namespace vocto {

/// From whatever the microphone gives to 16 kHz mono.
class Downmixer {
public:
    explicit Downmixer(SampleFormat input);

    const SampleFormat& input() const { return m_input; }
    std::vector<float> convert(std::span<const float> samples);
    /// What the filter still holds.
    std::vector<float> finish();

private:
    std::vector<float> run(const float* samples, int frames);

    SampleFormat m_input;
    ffmpeg::Resampler m_resampler;
};

} // namespace vocto
