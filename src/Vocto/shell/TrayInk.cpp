#include "Vocto/shell/TrayInk.h"

#include "VoctoUI/theme/Palette.h"

#include <QHash>

namespace vocto::tray {

namespace {

// The better of the two inks reads at 3.6:1 or more on any panel, and at 10:1 on the usual light and dark ones; the
// accents at 4.5:1 on those. The tones for a panel unseen keep 3:1 on black and on white.
const QColor darkInk(0x26, 0x26, 0x26);
const QColor lightInk(0xF2, 0xF2, 0xF2);
const QColor neutralInk(0x8C, 0x8C, 0x8C);
const QColor deepAccent(0x94, 0x42, 0x21);
const QColor paleAccent(0xE8, 0x93, 0x66);
const QColor accent(0xD9, 0x6A, 0x3B);

} // namespace

QColor ink(VoctoState state, std::optional<QColor> announced, std::optional<QColor> panel)
{
    // Without a look at the panel, the tray's own ink says which it is: dark ink for a light panel.
    std::optional<bool> light;
    if (panel)
        light = ui::contrastRatio(*panel, darkInk) >= ui::contrastRatio(*panel, lightInk);
    else if (announced)
        light = ui::contrastRatio(*announced, Qt::white) >= ui::contrastRatio(*announced, Qt::black);
    if (state != VoctoState::idle)
        return light ? (*light ? deepAccent : paleAccent) : accent;
    if (announced)
        return *announced;
    return light ? (*light ? darkInk : lightInk) : neutralInk;
}

std::optional<QColor> panelColor(const QImage& picture)
{
    if (picture.isNull() || picture.width() == 0 || picture.height() == 0)
        return std::nullopt;
    const auto pixels = picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    QRgb mostCommon = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            if (++counts[row[x]] > counts.value(mostCommon))
                mostCommon = row[x];
    }
    return QColor::fromRgb(mostCommon);
}

} // namespace vocto::tray
