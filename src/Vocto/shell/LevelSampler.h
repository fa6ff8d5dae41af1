#pragma once

#include "Vocto/shell/DictationControl.h"
#include "VoctoKit/base/Clock.h"

#include <QObject>

namespace vocto {

/// Reads the microphone's level 30 times a second while recording. Every reading also goes into the recorder's
/// history, which the silence check reads: so the readings run on their own timer, never on the overlay's painting,
/// which a covered or hidden overlay does not do.
class LevelSampler final : public QObject {
    Q_OBJECT
    Q_PROPERTY(double level READ level NOTIFY levelChanged)

public:
    static constexpr Duration interval{33};

    /// `sampleLevel` gives the level from 0 to 1 and records it.
    LevelSampler(Clock& clock, std::function<float()> sampleLevel);

    void setPhase(DictationPhase phase);
    /// Smoothed over the last readings; 0 when not recording.
    double level() const { return m_level; }

Q_SIGNALS:
    void levelChanged();

private:
    void sample();

    Clock& m_clock;
    std::function<float()> m_sampleLevel;
    Timer m_timer;
    double m_level = 0;
};

} // namespace vocto
