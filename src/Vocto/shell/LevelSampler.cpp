#include "Vocto/shell/LevelSampler.h"

namespace vocto {

namespace {

constexpr double newWeight = 0.65;

} // namespace

LevelSampler::LevelSampler(Clock& clock, std::function<float()> sampleLevel)
    : m_clock(clock)
    , m_sampleLevel(std::move(sampleLevel))
{
}

void LevelSampler::setPhase(DictationPhase phase)
{
    if (phase == DictationPhase::recording) {
        if (!m_timer)
            m_timer = m_clock.every(interval, [this] { sample(); });
        return;
    }
    m_timer.reset();
    // Every recording starts from silence.
    if (phase == DictationPhase::idle && m_level != 0) {
        m_level = 0;
        Q_EMIT levelChanged();
    }
}

void LevelSampler::sample()
{
    const auto reading = std::clamp(static_cast<double>(m_sampleLevel()), 0.0, 1.0);
    m_level = (reading * newWeight) + (m_level * (1 - newWeight));
    Q_EMIT levelChanged();
}

} // namespace vocto
