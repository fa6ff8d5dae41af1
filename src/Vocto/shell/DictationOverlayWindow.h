#pragma once

#include "Vocto/shell/DictationControl.h"
#include "Vocto/shell/LevelSampler.h"
#include "Vocto/shell/Spring.h"
#include "VoctoDesktop/Compositing.h"
#include "VoctoDesktop/DesktopPresence.h"

#include <QWidget>

class QScreen;

namespace vocto {

/// The small capsule near the bottom of the screen while a dictation runs: the microphone's level while recording,
/// a spinner while the text is made. It never takes the focus, so the text goes where the user was typing.
class DictationOverlayWindow final : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize recordingSize{200, 48};
    static constexpr int processingWidth = 140;
    static constexpr int bottomMargin = 80;
    static constexpr Duration hideDelay{400};
    /// At most 30 frames a second, and only while something moves.
    static constexpr Duration frameInterval{33};

    DictationOverlayWindow(
        Clock& clock, const LevelSampler& sampler, const Compositing& compositing, DesktopPresence& presence);

    /// Shows the overlay on the screen under the mouse when recording starts, hides it a while after the dictation
    /// ends unless another begins meanwhile.
    void setPhase(DictationPhase phase);
    DictationPhase phase() const { return m_phase; }
    /// Centred, a little above the bottom edge.
    void position(const QScreen* screen);
    /// Where the capsule is drawn at this moment: it grows in from the centre as a dictation starts, narrows while
    /// the text is made and shrinks away once the engine is idle.
    QRectF capsule() const;
    /// How opaque it is drawn at this moment; it fades with the shrinking.
    double opacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// The capsule at full size, at its current width.
    QRectF restingCapsule() const;
    double scale() const;
    void paintLevel(QPainter& painter, QRectF area) const;
    void paintSpinner(QPainter& painter, QRectF area) const;
    void animate();
    void drawFrame();
    void shapeWithoutCompositor();

    Clock& m_clock;
    const LevelSampler& m_sampler;
    const Compositing& m_compositing;
    DesktopPresence& m_presence;
    const QImage m_microphone;
    DictationPhase m_phase = DictationPhase::idle;
    /// 1 while shown, 0 once gone.
    Spring m_appearance{0};
    Spring m_width{recordingSize.width()};
    Timer m_hiding;
    Timer m_frames;
};

} // namespace vocto
