#pragma once

#include <span>

/// How loud the microphone is, from 0 to 1: 24 times the RMS amplitude, so that full scale is reached at an RMS of
/// 1/24 (-27.6 dBFS), where speech at an arm's length lies.
namespace vocto::level {

/// The level of a block of interleaved frames, taken from the mean of their channels as the recording mixes them
/// down; a block without a whole frame has none.
float ofFrames(std::span<const float> samples, int channels);
/// The same from an average power in dBFS.
float ofPower(float decibels);
/// Whether the levels sampled during a recording hold speech: less than 80 % of them below 0.02, not counting the
/// first 20 (about two thirds of a second while the input settles), unless there are no more than that.
bool showsSpeech(std::span<const float> samples);

} // namespace vocto::level
