#pragma once

#include "VoctoLocal/speech/SpeechDecoding.h"

#include <QString>

namespace vocto {

/// The served configuration's say in on-device decoding.
struct WhisperSettings {
    /// "translate" translates into English; anything else transcribes.
    QString task = "transcribe";
    float temperature = 0;
};

/// Whether a model's id marks it as quantized: it ends in its size, such as "_632MB".
bool isQuantizedModel(const QString& modelId);

/// Quantized models decode once, with timestamps and without thresholds: retrying them cost more than it won.
SpeechDecoding localDecoding(const QString& modelId, const WhisperSettings& settings);

} // namespace vocto
