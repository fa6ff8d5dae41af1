#include "VoctoLocal/speech/SpeechStretches.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vocto::SpeechStretches {

namespace {

constexpr std::size_t frameLength = 320; // 20 ms
/// A breath between phrases; shorter gaps fall between words.
constexpr std::size_t pauseFrames = 15;
/// Frames quieter than this share of the loud ones are a pause; below the floor always.
constexpr float quietShare = 0.1F;
constexpr float quietFloor = 0.004F;
constexpr float audibleAmplitude = 0.02F;
/// Where there is no pause the cut goes in the quietest gap of this length: a single quiet frame is as often the
/// closure of a consonant inside a word as a gap between words.
constexpr std::size_t gapFrames = 5;

std::vector<float> frameLoudness(std::span<const float> samples)
{
    std::vector<float> loudness(samples.size() / frameLength);
    for (std::size_t frame = 0; frame < loudness.size(); ++frame) {
        double sum = 0;
        for (const auto sample : samples.subspan(frame * frameLength, frameLength))
            sum += double(sample) * sample;
        loudness[frame] = float(std::sqrt(sum / frameLength));
    }
    return loudness;
}

float quietThreshold(std::vector<float> loudness)
{
    if (loudness.empty())
        return quietFloor;
    // The loud end of the frames, not the loudest one, so that a click does not make the speech quiet.
    const auto loud = loudness.begin() + std::ptrdiff_t(loudness.size() * 9 / 10);
    std::nth_element(loudness.begin(), loud, loudness.end());
    return std::max(quietFloor, quietShare * *loud);
}

/// The middle of the quietest gap in the second half of the frames, so that the stretch stays long.
std::size_t quietestGap(const std::vector<float>& loudness)
{
    const auto first = loudness.size() / 2;
    auto quietest = first;
    auto quietestSum = std::numeric_limits<double>::infinity();
    double sum = 0;
    for (std::size_t end = first; end < loudness.size(); ++end) {
        sum += loudness[end];
        if (end < first + gapFrames - 1)
            continue;
        if (end >= first + gapFrames)
            sum -= loudness[end - gapFrames];
        if (sum < quietestSum) {
            quietestSum = sum;
            quietest = end + 1 - gapFrames;
        }
    }
    return (quietest * frameLength) + (gapFrames * frameLength / 2);
}

} // namespace

std::optional<std::size_t> nextCut(std::span<const float> samples)
{
    if (samples.size() < shortest)
        return std::nullopt;
    const auto loudness = frameLoudness(samples.first(std::min(samples.size(), longest)));
    const auto threshold = quietThreshold(loudness);
    std::optional<std::size_t> cut;
    for (std::size_t frame = 0; frame < loudness.size();) {
        if (loudness[frame] >= threshold) {
            ++frame;
            continue;
        }
        const auto start = frame;
        while (frame < loudness.size() && loudness[frame] < threshold)
            ++frame;
        const auto length = frame - start;
        // A pause that lasts to the end may go on: the stretch ends a little into it.
        const auto middle = (start + (frame == loudness.size() ? pauseFrames / 2 : length / 2)) * frameLength;
        if (length >= pauseFrames && middle >= shortest)
            cut = middle;
    }
    if (cut || samples.size() < longest)
        return cut;
    return quietestGap(loudness);
}

std::vector<std::span<const float>> split(std::span<const float> samples)
{
    std::vector<std::span<const float>> stretches;
    while (!samples.empty()) {
        // What fits in one stretch stays whole: a short stretch at the end lost the context of its words.
        const auto cut = samples.size() <= longest ? samples.size() : nextCut(samples).value_or(samples.size());
        stretches.push_back(samples.first(cut));
        samples = samples.subspan(cut);
    }
    return stretches;
}

bool isAudible(std::span<const float> samples)
{
    return std::ranges::any_of(samples, [](float sample) { return std::abs(sample) >= audibleAmplitude; });
}

float quietLevel(std::span<const float> speech)
{
    return quietThreshold(frameLoudness(speech));
}

bool holdsSpeech(std::span<const float> samples, float quietLevel)
{
    // The shortest word is louder for longer than this.
    constexpr std::size_t wordFrames = 5;
    const auto loudness = frameLoudness(samples);
    return isAudible(samples)
        && std::size_t(std::ranges::count_if(loudness, [&](float frame) { return frame >= quietLevel; })) >= wordFrames;
}

} // namespace vocto::SpeechStretches
