#pragma once

#include "VoctoKit/base/Error.h"

#include <vector>

namespace vocto {

class AudioConverterError : public Error {
public:
    using Error::Error;

    static AudioConverterError converterCreationFailed();
    static AudioConverterError bufferCreationFailed();
    static AudioConverterError unreadable(const QString& path, const QString& reason);
    static AudioConverterError notAudio(const QString& path);
};

/// Audio files in the form that speech models hear.
namespace AudioConverter {

constexpr int sampleRate = 16'000;

/// The whole file, any format that FFmpeg decodes, as mono 32-bit float samples at 16 kHz; the channels are
/// averaged. Damage in the middle ends the audio there. Throws `AudioConverterError`.
std::vector<float> loadSamples(const QString& path);

} // namespace AudioConverter

} // namespace vocto
