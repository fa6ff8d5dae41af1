#include "Vocto/shell/DictationOverlayWindow.h"

#include "Vocto/shell/OverlayBars.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace vocto {

namespace {

constexpr Duration spinnerFrame{50};
const QColor background(28, 26, 24, 224);

double secondsOf(Duration time)
{
    return std::chrono::duration<double>(time).count();
}

} // namespace

DictationOverlayWindow::DictationOverlayWindow(
    Clock& clock, const LevelSampler& sampler, const Compositing& compositing)
    : QWidget(nullptr,
          Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
              | Qt::NoDropShadowWindowHint)
    , m_clock(clock)
    , m_sampler(sampler)
    , m_compositing(compositing)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(recordingSize);
    setWindowTitle("Vocto");
    connect(&m_sampler, &LevelSampler::levelChanged, this, qOverload<>(&QWidget::update));
}

void DictationOverlayWindow::setPhase(DictationPhase phase)
{
    m_phase = phase;
    m_spinning.reset();
    switch (phase) {
    case DictationPhase::recording:
        m_hiding.reset();
        if (!isVisible()) {
            const auto* screen = QGuiApplication::screenAt(QCursor::pos());
            position(screen ? screen : QGuiApplication::primaryScreen());
            shapeWithoutCompositor();
            show();
        }
        break;
    case DictationPhase::processing:
        m_spinning = m_clock.every(spinnerFrame, [this] { update(); });
        break;
    case DictationPhase::idle:
        m_hiding = m_clock.after(hideDelay, [this] {
            if (m_phase == DictationPhase::idle)
                hide();
        });
        break;
    }
    shapeWithoutCompositor();
    update();
}

void DictationOverlayWindow::position(const QScreen* screen)
{
    if (!screen)
        return;
    const auto frame = screen->geometry();
    move(frame.x() + ((frame.width() - recordingSize.width()) / 2),
        frame.y() + frame.height() - bottomMargin - recordingSize.height());
}

QRectF DictationOverlayWindow::capsule() const
{
    const double width = m_phase == DictationPhase::recording ? recordingSize.width() : processingWidth;
    return {(recordingSize.width() - width) / 2, 0, width, static_cast<double>(recordingSize.height())};
}

void DictationOverlayWindow::shapeWithoutCompositor()
{
    // Without a compositor the transparent corners would be drawn black.
    if (m_compositing.isActive()) {
        clearMask();
        return;
    }
    const auto area = capsule().toRect();
    const int diameter = area.height();
    QRegion shape(area.adjusted(diameter / 2, 0, -diameter / 2, 0));
    shape += QRegion(QRect(area.left(), area.top(), diameter, diameter), QRegion::Ellipse);
    shape += QRegion(QRect(area.right() + 1 - diameter, area.top(), diameter, diameter), QRegion::Ellipse);
    setMask(shape);
}

void DictationOverlayWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto area = capsule();
    QPainterPath outline;
    outline.addRoundedRect(area, area.height() / 2, area.height() / 2);
    painter.fillPath(outline, background);
    if (m_phase == DictationPhase::recording)
        paintLevel(painter, area.adjusted(16, 0, -16, 0));
    else
        paintSpinner(painter, area);
}

void DictationOverlayWindow::paintLevel(QPainter& painter, QRectF area) const
{
    // The microphone: a capsule on a stand.
    const QPointF mic(area.left() + 8, area.center().y());
    painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(mic.x() - 3, mic.y() - 8, 6, 10), 3, 3);
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(mic.x() - 5.5, mic.y() - 5, 11, 10), 180 * 16, 180 * 16);
    painter.drawLine(mic + QPointF(0, 5), mic + QPointF(0, 8));

    const double seconds = secondsOf(m_clock.monotonic());
    const double barsWidth =
        (OverlayBars::count * OverlayBars::width) + ((OverlayBars::count - 1) * OverlayBars::spacing);
    double left = mic.x() + 16 + ((area.right() - mic.x() - 16 - barsWidth) / 2);
    painter.setPen(Qt::NoPen);
    for (int index = 0; index < OverlayBars::count; ++index) {
        const auto bar = OverlayBars::bar(index, m_sampler.level(), seconds);
        QColor colour(Qt::white);
        colour.setAlphaF(static_cast<float>(bar.opacity));
        painter.setBrush(colour);
        painter.drawRoundedRect(
            QRectF(left, area.center().y() - (bar.height / 2), OverlayBars::width, bar.height), 1.5, 1.5);
        left += OverlayBars::width + OverlayBars::spacing;
    }
}

void DictationOverlayWindow::paintSpinner(QPainter& painter, QRectF area) const
{
    constexpr double radius = 8;
    const int turn = static_cast<int>(std::fmod(secondsOf(m_clock.monotonic()) * 360, 360));
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(
        QRectF(area.center().x() - radius, area.center().y() - radius, 2 * radius, 2 * radius), -turn * 16, 270 * 16);
}

} // namespace vocto
