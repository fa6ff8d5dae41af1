#pragma once

#include "VoctoLocal/speech/SpeechPipeline.h"

#include <functional>
#include <span>

namespace vocto {

/// The language of a recording that is heard while it is made. Each detection encodes the model's whole window, more
/// work than decoding a short recording, so it runs while the user speaks: once a second of speech is heard, then
/// again whenever the speech has doubled, until a detection over eight seconds is sure or one has heard the whole
/// window, as a detection of the finished recording would. A detection over two seconds that is sure holds for a
/// shorter dictation, and is checked at eight. Stretches finished before the language settles are decoded in the
/// likeliest language so far, which may still change.
class LiveLanguage {
public:
    /// Reads the first 30 s of the audio it is given; may throw.
    using Detect = std::function<LanguageProbabilities(std::span<const float> samples)>;

    LiveLanguage(SpeechRequest request, Detect detect);

    /// The next samples of the recording.
    void hear(std::span<const float> samples);
    /// Detects when enough speech came since the last detection; for when nothing else waits to be done.
    void detectWhenDue();
    /// The language to decode a stretch in while the user still speaks: the main one, the settled one, else the
    /// likeliest so far, detected first when a detection is due.
    const SpokenLanguage& current();
    /// Whether the language can change no more: chosen at the release, settled, or no detection would hear more.
    bool isFinal() const;
    /// The language of the whole recording, at the release, fixed from now on: the main one, the settled one, else a
    /// detection over all that was heard, unless the last one was sure over two seconds or heard half of it.
    const SpokenLanguage& choose();

    /// Detection reads no further than this.
    static constexpr std::size_t detectionSamples = 30 * 16'000;

private:
    bool needsDetection() const;
    void detect();
    bool isSure(const LanguageProbabilities& probabilities) const;
    bool isSureEarly() const;

    SpeechRequest m_request;
    Detect m_detect;
    /// The beginning of the recording, for the detections.
    std::vector<float> m_opening;
    std::size_t m_heard = 0;
    /// Where the first audible sound began; the silence before it tells nothing of the language.
    std::optional<std::size_t> m_speechStart;
    std::optional<LanguageProbabilities> m_detected;
    /// How much of the opening and of the speech the last detection heard.
    std::size_t m_detectedOn = 0;
    std::size_t m_detectedSpeech = 0;
    bool m_sure = false;
    bool m_settled = false;
    SpokenLanguage m_current;
    std::optional<SpokenLanguage> m_chosen;
};

} // namespace vocto
