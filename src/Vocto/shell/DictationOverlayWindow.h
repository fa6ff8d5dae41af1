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
/// a spinner while the text is made, and why a dictation failed for a moment after it. It never takes the focus, so
/// the text goes where the user was typing.
class DictationOverlayWindow final : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize recordingSize{200, 48};
    static constexpr int processingWidth = 140;
    static constexpr int bottomMargin = 80;
    static constexpr Duration hideDelay{400};
    /// How long a failure's message stays, and how wide its capsule may grow.
    static constexpr Duration messageTime{4000};
    static constexpr int widestMessage = 480;
    /// At most 30 frames a second, and only while something moves.
    static constexpr Duration frameInterval{33};

    /// Where the window manager is not the one of the whole desktop (X programs inside a Wayland session), the
    /// window passes it by, as a tooltip does: a managed tool window took the focus there.
    enum class Placement { managed, bypassingWindowManager };

    DictationOverlayWindow(Clock& clock, const LevelSampler& sampler, const Compositing& compositing,
        DesktopPresence& presence, Placement placement = Placement::managed);

    /// Shows the overlay on the screen under the mouse when recording starts, hides it a while after the dictation
    /// ends unless another begins meanwhile.
    void setPhase(DictationPhase phase);
    DictationPhase phase() const { return m_phase; }
    /// Once the engine is idle after a dictation: shows why it failed, or what the user must know of it, where the
    /// user is looking, for a moment before the overlay hides. Another dictation puts it away.
    void showMessage(const QString& message);
    std::optional<QString> message() const { return m_message; }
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
    void paintMessage(QPainter& painter, QRectF area) const;
    /// The window is as wide as the widest capsule it shows; its centre stays where it was.
    void resizeFor(int capsuleWidth);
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
    std::optional<QString> m_message;
    Timer m_hiding;
    Timer m_frames;
};

} // namespace vocto
