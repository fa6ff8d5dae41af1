#include "VoctoUI/theme/Palette.h"

#include <algorithm>
#include <cmath>

namespace vocto::ui {

namespace {

// Warm paper and ink, with a terracotta accent: calm enough for a window that stays open all day.
const Palette light{
    .accent = QColor(0x94, 0x42, 0x21),
    .onAccent = QColor(0xFF, 0xFF, 0xFF),
    .background = QColor(0xFA, 0xF6, 0xF0),
    .border = QColor(0xE2, 0xD8, 0xCA),
    .cardBackground = QColor(0xFF, 0xFD, 0xFA),
    .semanticError = QColor(0xB0, 0x2A, 0x1F),
    .semanticSuccess = QColor(0x2D, 0x6E, 0x46),
    .semanticWarning = QColor(0x8A, 0x5A, 0x00),
    .sidebarBackground = QColor(0xF2, 0xEB, 0xE1),
    .surface = QColor(0xF6, 0xF0, 0xE7),
    .surfaceTintedStart = QColor(0xFB, 0xEE, 0xE2),
    .surfaceTintedEnd = QColor(0xF4, 0xE6, 0xD8),
    .textPrimary = QColor(0x2A, 0x23, 0x1F),
    .textSecondary = QColor(0x66, 0x5A, 0x50),
    .focus = QColor(0x94, 0x42, 0x21),
    .control = QColor(0x85, 0x78, 0x69),
    .dim = QColor(0x2A, 0x23, 0x1F, 0x73),
};

const Palette dark{
    .accent = QColor(0xE8, 0x93, 0x66),
    .onAccent = QColor(0x1F, 0x17, 0x13),
    .background = QColor(0x1D, 0x19, 0x17),
    .border = QColor(0x3B, 0x33, 0x2E),
    .cardBackground = QColor(0x27, 0x22, 0x1F),
    .semanticError = QColor(0xF2, 0x8B, 0x7E),
    .semanticSuccess = QColor(0x86, 0xCF, 0x9E),
    .semanticWarning = QColor(0xE9, 0xBE, 0x62),
    .sidebarBackground = QColor(0x22, 0x1D, 0x1A),
    .surface = QColor(0x2B, 0x25, 0x22),
    .surfaceTintedStart = QColor(0x33, 0x28, 0x22),
    .surfaceTintedEnd = QColor(0x2B, 0x23, 0x1F),
    .textPrimary = QColor(0xF4, 0xED, 0xE6),
    .textSecondary = QColor(0xBD, 0xB0, 0xA4),
    .focus = QColor(0xE8, 0x93, 0x66),
    .control = QColor(0x95, 0x8A, 0x80),
    .dim = QColor(0x00, 0x00, 0x00, 0xA6),
};

double luminance(const QColor& color)
{
    const auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

} // namespace

const Palette& Palette::of(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? dark : light;
}

double contrastRatio(const QColor& first, const QColor& second)
{
    const double one = luminance(first);
    const double other = luminance(second);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

} // namespace vocto::ui
