#include "Vocto/shell/OverlayBars.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vocto::OverlayBars {

Bar bar(int index, double level, double seconds)
{
    constexpr double centre = (count - 1) / 2.0;
    const double distance = std::abs(index - centre) / centre;
    const double phase = std::fmod(0.3 + (2.7 * index), 2 * std::numbers::pi);
    const double first = (std::sin((4.5 * seconds) + phase) + 1) / 2;
    const double second = (std::sin((6.2 * seconds) + (1.7 * phase)) + 1) / 2;
    const double mix = (0.65 * first) + (0.35 * second);
    const double height = minimumHeight + (28 * level * mix * (1 - (0.4 * distance * distance)));
    return {std::clamp(height, minimumHeight, maximumHeight), 0.4 + (0.6 * level * mix)};
}

} // namespace vocto::OverlayBars
