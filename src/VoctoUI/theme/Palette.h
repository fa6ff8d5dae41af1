#pragma once

#include <QColor>

namespace vocto::ui {

enum class ColorScheme { light, dark };

/// The named colours of the interface, in one scheme. Text colours keep a contrast of at least 4.5:1 with every
/// background that they are drawn on.
struct Palette {
    QColor accent;
    /// Text and symbols drawn on the accent colour.
    QColor onAccent;
    QColor background;
    QColor border;
    QColor cardBackground;
    QColor semanticError;
    QColor semanticSuccess;
    QColor semanticWarning;
    QColor sidebarBackground;
    QColor surface;
    QColor surfaceTintedStart;
    QColor surfaceTintedEnd;
    QColor textPrimary;
    QColor textSecondary;
    /// The keyboard focus ring.
    QColor focus;
    /// What marks a control on any background, at least 3:1: an unchecked box's edge, a chevron, a switch that is off.
    QColor control;
    /// Laid over the window behind a sheet.
    QColor dim;

    static const Palette& of(ColorScheme scheme);
};

/// The contrast ratio of two colours, from 1 (none) to 21 (black on white).
double contrastRatio(const QColor& first, const QColor& second);

} // namespace vocto::ui
