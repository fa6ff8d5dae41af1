#include "VoctoUI/ornaments/EmbroideryPattern.h"

#include <QPainter>

#include <array>
#include <string_view>

namespace vocto::ui {

namespace {

// One repeat of the border: 'a' is a stitch in the accent thread, 't' in the dark thread, '.' bare linen. The last
// column joins one motif to the next along the middle row.
constexpr std::array<std::string_view, 7> motif{
    "....a.....",
    "...a.a....",
    "..a.t.a...",
    ".a.ttt.a.t",
    "..a.t.a...",
    "...a.a....",
    "....a.....",
};

} // namespace

EmbroideryPattern::EmbroideryPattern(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    updateImplicitSize();
}

int EmbroideryPattern::rowCount()
{
    return int(motif.size());
}

void EmbroideryPattern::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    updateImplicitSize();
    Q_EMIT compactChanged();
    update();
}

void EmbroideryPattern::setThread(const QColor& color)
{
    m_thread = color;
    Q_EMIT threadChanged();
    update();
}

void EmbroideryPattern::setAccentThread(const QColor& color)
{
    m_accentThread = color;
    Q_EMIT threadChanged();
    update();
}

void EmbroideryPattern::updateImplicitSize()
{
    setImplicitHeight(rowCount() * cellSize());
    setImplicitWidth(qsizetype(motif.front().size()) * cellSize() * 8);
}

void EmbroideryPattern::paint(QPainter* painter)
{
    const int cell = cellSize();
    const int repeatWidth = int(motif.front().size()) * cell;
    const int repeats = std::max(1, int(width()) / repeatWidth);
    // Centred, so that the band ends alike on both sides.
    const double left = (width() - repeats * repeatWidth + cell) / 2.0;
    const double top = (height() - rowCount() * cell) / 2.0;
    QPen pen;
    pen.setWidthF(m_compact ? 0.9 : 1.1);
    pen.setCapStyle(Qt::RoundCap);
    for (int repeat = 0; repeat < repeats; ++repeat) {
        for (int row = 0; row < rowCount(); ++row) {
            for (int column = 0; column < int(motif[row].size()); ++column) {
                const char stitch = motif[row][column];
                if (stitch == '.' || (repeat == repeats - 1 && column == int(motif[row].size()) - 1))
                    continue;
                pen.setColor(stitch == 'a' ? m_accentThread : m_thread);
                painter->setPen(pen);
                const QRectF box(
                    left + repeat * repeatWidth + column * cell + 0.5, top + row * cell + 0.5, cell - 1.0, cell - 1.0);
                painter->drawLine(box.topLeft(), box.bottomRight());
                painter->drawLine(box.topRight(), box.bottomLeft());
            }
        }
    }
}

} // namespace vocto::ui
