#include "Vocto/shell/DictationOverlayWindow.h"

#include "Vocto/shell/OverlayBars.h"

#include "VoctoUI/icons/IconProvider.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace vocto {

namespace {

const QColor background(28, 26, 24, 224);
constexpr double microphoneSize = 16;
constexpr double microphoneSpacing = 8;
/// Shrunk away, the capsule is a hundredth of its size: a spring that swings past nothing must not turn it inside out.
constexpr double smallestScale = 0.01;
constexpr int messagePixels = 14;
constexpr int messageMargin = 20;

double secondsOf(Duration time)
{
    return std::chrono::duration<double>(time).count();
}

QImage microphoneSymbol()
{
    const auto side = static_cast<int>(std::ceil(microphoneSize * qApp->devicePixelRatio()));
    auto image = ui::IconProvider().requestImage("mic.fill?color=%23ffffff", nullptr, QSize(side, side));
    image.setDevicePixelRatio(qApp->devicePixelRatio());
    return image;
}

} // namespace

DictationOverlayWindow::DictationOverlayWindow(Clock& clock, const LevelSampler& sampler,
    const Compositing& compositing, DesktopPresence& presence, Placement placement)
    : QWidget(nullptr,
          (placement == Placement::managed ? Qt::Tool : Qt::ToolTip) | Qt::FramelessWindowHint
              | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint)
    , m_clock(clock)
    , m_sampler(sampler)
    , m_compositing(compositing)
    , m_presence(presence)
    , m_microphone(microphoneSymbol())
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(recordingSize);
    setWindowTitle("Vocto");
    auto messageFont = font();
    messageFont.setPixelSize(messagePixels);
    setFont(messageFont);
    connect(&m_sampler, &LevelSampler::levelChanged, this, qOverload<>(&QWidget::update));
}

void DictationOverlayWindow::setPhase(DictationPhase phase)
{
    m_phase = phase;
    const auto now = m_clock.monotonic();
    if (phase != DictationPhase::idle && m_message) {
        m_message.reset();
        resizeFor(recordingSize.width());
    }
    m_width.setTarget(phase == DictationPhase::recording ? recordingSize.width() : processingWidth, now);
    m_appearance.setTarget(phase == DictationPhase::idle ? 0 : 1, now);
    switch (phase) {
    case DictationPhase::recording:
        m_hiding.reset();
        if (!isVisible()) {
            const auto* screen = QGuiApplication::screenAt(QCursor::pos());
            position(screen ? screen : QGuiApplication::primaryScreen());
            shapeWithoutCompositor();
            // The user may move to another desktop while speaking. Hidden, the window loses that, so it is asked
            // for at every showing.
            winId();
            m_presence.showOnEveryDesktop(*windowHandle());
            show();
        }
        break;
    case DictationPhase::processing:
        break;
    case DictationPhase::idle:
        m_hiding = m_clock.after(hideDelay, [this] {
            if (m_phase != DictationPhase::idle)
                return;
            m_frames.reset();
            hide();
        });
        break;
    }
    animate();
    drawFrame();
}

void DictationOverlayWindow::showMessage(const QString& message)
{
    if (m_phase != DictationPhase::idle || !isVisible())
        return;
    m_message = message;
    // A few pixels to spare, so that the whole message shows once the capsule has grown, rounding and all.
    const auto textWidth = fontMetrics().horizontalAdvance(message) + (2 * messageMargin) + 6;
    const auto capsuleWidth = std::clamp(textWidth, processingWidth, widestMessage);
    resizeFor(capsuleWidth);
    const auto now = m_clock.monotonic();
    m_width.setTarget(capsuleWidth, now);
    m_appearance.setTarget(1, now);
    m_hiding = m_clock.after(messageTime, [this] {
        if (m_phase != DictationPhase::idle)
            return;
        m_appearance.setTarget(0, m_clock.monotonic());
        animate();
        m_hiding = m_clock.after(hideDelay, [this] {
            if (m_phase != DictationPhase::idle)
                return;
            m_frames.reset();
            m_message.reset();
            resizeFor(recordingSize.width());
            hide();
        });
    });
    animate();
    drawFrame();
}

void DictationOverlayWindow::resizeFor(int capsuleWidth)
{
    const auto windowWidth = std::max(capsuleWidth, recordingSize.width());
    if (windowWidth == width())
        return;
    const auto centre = geometry().center().x();
    setFixedSize(windowWidth, recordingSize.height());
    move(centre - (windowWidth / 2), y());
}

void DictationOverlayWindow::position(const QScreen* screen)
{
    if (!screen)
        return;
    const auto frame = screen->geometry();
    move(frame.x() + ((frame.width() - width()) / 2), frame.y() + frame.height() - bottomMargin - height());
}

QRectF DictationOverlayWindow::restingCapsule() const
{
    const double capsuleWidth = m_width.at(m_clock.monotonic());
    return {(width() - capsuleWidth) / 2, 0, capsuleWidth, static_cast<double>(recordingSize.height())};
}

double DictationOverlayWindow::scale() const
{
    return std::max(smallestScale, smallestScale + ((1 - smallestScale) * m_appearance.at(m_clock.monotonic())));
}

QRectF DictationOverlayWindow::capsule() const
{
    const auto resting = restingCapsule();
    const QPointF centre(width() / 2.0, recordingSize.height() / 2.0);
    const double factor = scale();
    return {centre + ((resting.topLeft() - centre) * factor), resting.size() * factor};
}

double DictationOverlayWindow::opacity() const
{
    return std::clamp(m_appearance.at(m_clock.monotonic()), 0.0, 1.0);
}

void DictationOverlayWindow::animate()
{
    // The spinner turns for as long as the text is made; the level bars move with the readings of the microphone.
    if (m_frames || !isVisible())
        return;
    m_frames = m_clock.every(frameInterval, [this] {
        const auto now = m_clock.monotonic();
        if (m_phase != DictationPhase::processing && m_appearance.isSettled(now) && m_width.isSettled(now))
            m_frames.reset();
        drawFrame();
    });
}

void DictationOverlayWindow::drawFrame()
{
    shapeWithoutCompositor();
    update();
}

void DictationOverlayWindow::shapeWithoutCompositor()
{
    // Without a compositor the transparent corners would be drawn black.
    if (m_compositing.isActive()) {
        clearMask();
        return;
    }
    auto area = capsule().toAlignedRect();
    // An empty mask would show the whole window.
    if (area.width() < 2 || area.height() < 2)
        area = QRect(rect().center(), QSize(1, 1));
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
    painter.setOpacity(opacity());
    // What the capsule holds shrinks and grows with it, about its centre.
    const double factor = scale();
    painter.translate(width() / 2.0, height() / 2.0);
    painter.scale(factor, factor);
    painter.translate(-width() / 2.0, -height() / 2.0);
    const auto area = restingCapsule();
    QPainterPath outline;
    outline.addRoundedRect(area, area.height() / 2, area.height() / 2);
    painter.fillPath(outline, background);
    if (m_phase == DictationPhase::recording)
        paintLevel(painter, area.adjusted(16, 0, -16, 0));
    else if (m_message)
        paintMessage(painter, area.adjusted(messageMargin, 0, -messageMargin, 0));
    else
        paintSpinner(painter, area);
}

void DictationOverlayWindow::paintMessage(QPainter& painter, QRectF area) const
{
    // Light on the dark capsule, which reads the same over a light desktop and a dark one.
    painter.setPen(Qt::white);
    painter.setFont(font());
    const auto shown = fontMetrics().elidedText(*m_message, Qt::ElideRight, static_cast<int>(std::ceil(area.width())));
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

void DictationOverlayWindow::paintLevel(QPainter& painter, QRectF area) const
{
    // The microphone and the bars beside it, centred together.
    const double barsWidth =
        (OverlayBars::count * OverlayBars::width) + ((OverlayBars::count - 1) * OverlayBars::spacing);
    const double left = area.center().x() - ((microphoneSize + microphoneSpacing + barsWidth) / 2);
    painter.drawImage(
        QRectF(left, area.center().y() - (microphoneSize / 2), microphoneSize, microphoneSize), m_microphone);

    const double seconds = secondsOf(m_clock.monotonic());
    double barLeft = left + microphoneSize + microphoneSpacing;
    painter.setPen(Qt::NoPen);
    for (int index = 0; index < OverlayBars::count; ++index) {
        const auto bar = OverlayBars::bar(index, m_sampler.level(), seconds);
        QColor colour(Qt::white);
        colour.setAlphaF(static_cast<float>(bar.opacity));
        painter.setBrush(colour);
        painter.drawRoundedRect(
            QRectF(barLeft, area.center().y() - (bar.height / 2), OverlayBars::width, bar.height), 1.5, 1.5);
        barLeft += OverlayBars::width + OverlayBars::spacing;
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
