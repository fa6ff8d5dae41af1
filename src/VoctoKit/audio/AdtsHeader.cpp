#include "VoctoKit/audio/AdtsHeader.h"

namespace vocto::ADTSHeader {

std::array<std::uint8_t, size> make(int aacFrameLength)
{
    const auto length = unsigned(aacFrameLength);
    return {
        0xFF, // syncword
        0xF1, // MPEG-4, no CRC
        0x60, // AAC LC, 16 kHz
        std::uint8_t(0x40 | (length >> 11)), // mono, then the length's top bits
        std::uint8_t((length >> 3) & 0xFF),
        std::uint8_t(((length & 7) << 5) | 0x1F), // buffer fullness 0x7FF: a variable bit rate
        0xFC, // one raw data block
    };
}

} // namespace vocto::ADTSHeader
