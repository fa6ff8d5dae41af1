#pragma once

#include "VoctoLocal/speech/SpeechPipeline.h"

#include <functional>
#include <span>

namespace vocto {

/// The language of a recording that is heard while it is made. Each detection encodes the model's whole window, more
/// work than decoding a short recording, so it runs while the user speaks: once a second of speech is heard, then
/// again whenever the speech has doubled, until a detection over two seconds or more is sure. That one settles the
/// language, and the stretches and the release decode in it without detecting again.
class LiveLanguage {
public:
    /// Reads the first 30 s of the audio it is given; may throw.
    using Detect = std::function<LanguageProbabilities(std::span<const float> samples)>;

    LiveLanguage(SpeechRequest request, Detect detect);

    /// The next samples of the recording.
    void hear(std::span<const float> samples);
    /// Detects when enough speech came since the last detection; for when nothing else waits to be done.
    void detectWhenDue();
    /// When the language is chosen for good: at the first finished stretch, while the user still speaks, or at the
    /// release, which must not wait for a detection that could be spared.
    enum class Moment { whileSpeaking, atRelease };

    /// The language for the rest of the recording, fixed from now on: the main one, the settled one, else a detection
    /// over all that was heard; at the release the last detection is enough when it heard half of the audio.
    const SpokenLanguage& choose(Moment moment);

    bool isChosen() const { return m_chosen.has_value(); }

    /// Detection reads no further than this.
    static constexpr std::size_t detectionSamples = 30 * 16'000;

private:
    bool needsDetection() const;
    void detect();
    bool isSure(const LanguageProbabilities& probabilities) const;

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
    bool m_settled = false;
    std::optional<SpokenLanguage> m_chosen;
};

} // namespace vocto
