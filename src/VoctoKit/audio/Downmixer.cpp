#include "VoctoKit/audio/Downmixer.h"

namespace vocto {

Downmixer::Downmixer(SampleFormat input)
    : m_input(input)
{
    AVChannelLayout inputLayout{};
    av_channel_layout_default(&inputLayout, input.channels);
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    SwrContext* resampler = nullptr;
    ffmpeg::check(swr_alloc_set_opts2(&resampler, &mono, AV_SAMPLE_FMT_FLT, ffmpeg::recordingRate, &inputLayout,
                      AV_SAMPLE_FMT_FLT, input.rate, 0, nullptr),
        "set up the resampler");
    m_resampler.reset(resampler);
    av_channel_layout_uninit(&inputLayout);
    // The mean of the channels: a microphone's channels carry the same voice, which adding would make louder.
    const std::vector<double> mean(std::size_t(input.channels), 1.0 / input.channels);
    ffmpeg::check(swr_set_matrix(m_resampler.get(), mean.data(), input.channels), "set up the down-mix");
    ffmpeg::check(swr_init(m_resampler.get()), "set up the resampler");
}

std::vector<float> Downmixer::convert(std::span<const float> samples)
{
    return run(samples.data(), int(samples.size() / std::size_t(m_input.channels)));
}

std::vector<float> Downmixer::finish()
{
    return run(nullptr, 0);
}

std::vector<float> Downmixer::run(const float* samples, int frames)
{
    std::vector<float> output(std::size_t(swr_get_out_samples(m_resampler.get(), frames)));
    auto* outputData = reinterpret_cast<std::uint8_t*>(output.data());
    const auto* inputData = reinterpret_cast<const std::uint8_t*>(samples);
    const int produced = ffmpeg::check(
        swr_convert(m_resampler.get(), &outputData, int(output.size()), samples ? &inputData : nullptr, frames),
        "resample the microphone");
    output.resize(std::size_t(produced));
    return output;
}

} // namespace vocto
