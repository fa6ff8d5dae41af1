#pragma once

namespace vocto::OverlayBars {

inline constexpr int count = 7;
inline constexpr double width = 3;
inline constexpr double spacing = 3;
inline constexpr double minimumHeight = 4;
inline constexpr double maximumHeight = 32;

struct Bar {
    double height;
    double opacity;
};

/// Bar `index` at `level` (0 to 1), `seconds` into a running clock: two waves of its own phase make the bars move
/// apart, and the outer bars rise less than the middle ones.
Bar bar(int index, double level, double seconds);

} // namespace vocto::OverlayBars
