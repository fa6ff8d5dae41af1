#pragma once

#include <array>
#include <cstdint>

namespace vocto::ADTSHeader {

inline constexpr int size = 7;

/// The 7-byte header, without CRC, of one AAC-LC frame at 16 kHz, mono. `aacFrameLength` counts the header too, and
/// lies in 7...8191.
std::array<std::uint8_t, size> make(int aacFrameLength);

} // namespace vocto::ADTSHeader
