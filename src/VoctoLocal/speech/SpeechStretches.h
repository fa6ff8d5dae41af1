#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace vocto {

/// Where speech can be cut into stretches that the model decodes one by one: at the pauses between phrases, so
/// that no word is split and each stretch fits well inside the model's window.
namespace SpeechStretches {

/// Shorter stretches lose the words' context; a pause before this is kept in the stretch.
constexpr std::size_t shortest = 3 * 16'000;
/// Without a pause, speech is cut in its quietest gap before this length.
constexpr std::size_t longest = 20 * 16'000;

/// The length of the first finished stretch of `pending` (mono, 16 kHz), which starts where the last one ended:
/// up to the middle of the last pause that comes after `shortest`, or the middle of the quietest gap between words
/// in the second half before `longest` when there is none. None while no stretch is finished yet.
std::optional<std::size_t> nextCut(std::span<const float> samples);

/// `samples` in stretches of at most `longest`, each cut as `nextCut` cuts, the last one what remains: as long as
/// the pauses allow, since each stretch is decoded without the words before it.
std::vector<std::span<const float>> split(std::span<const float> samples);

/// Whether any part of the audio is loud enough to be speech: the model makes up words for silence.
bool isAudible(std::span<const float> samples);

/// Below this loudness a 20 ms frame is part of a pause, for speech as loud as `speech`.
float quietLevel(std::span<const float> speech);
/// Whether `samples` hold more than the quiet of a pause, by `quietLevel`: the fading end of a word after a cut is
/// audible, and the model makes up words for it too.
bool holdsSpeech(std::span<const float> samples, float quietLevel);

} // namespace SpeechStretches

} // namespace vocto
