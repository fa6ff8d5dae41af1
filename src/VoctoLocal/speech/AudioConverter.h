#pragma once

#include "VoctoKit/base/Error.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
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

/// ADTS-framed AAC as it arrives, chunk after chunk, to the samples of `AudioConverter::loadSamples`. A chunk that
/// does not decode adds nothing.
class AdtsDecoder {
public:
    /// Throws `AudioConverterError`.
    AdtsDecoder();
    ~AdtsDecoder();
    AdtsDecoder(AdtsDecoder&&) noexcept;
    AdtsDecoder& operator=(AdtsDecoder&&) noexcept;

    /// What the chunk adds; the decoder may hold some back until the next one.
    std::vector<float> decode(const QByteArray& chunk);
    /// What it held back.
    std::vector<float> finish();

private:
    void parse(const std::uint8_t* data, int size);

    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace vocto
