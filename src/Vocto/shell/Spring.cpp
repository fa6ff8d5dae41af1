#include "Vocto/shell/Spring.h"

#include <cmath>
#include <numbers>

namespace vocto {

namespace {

constexpr double angularFrequency = 2 * std::numbers::pi / std::chrono::duration<double>(Spring::response).count();
constexpr double decay = Spring::dampingFraction * angularFrequency;
/// Past it the swings are below a thousandth of the distance, less than a pixel of the overlay.
const double settlingSeconds = std::log(1000.0) / decay;

double secondsBetween(Duration start, Duration now)
{
    return std::chrono::duration<double>(now - start).count();
}

} // namespace

void Spring::setTarget(double target, Duration now)
{
    if (target == m_to)
        return;
    m_from = at(now);
    m_to = target;
    m_start = now;
}

double Spring::at(Duration now) const
{
    const double seconds = secondsBetween(m_start, now);
    if (seconds >= settlingSeconds)
        return m_to;
    const double damped = angularFrequency * std::sqrt(1 - (dampingFraction * dampingFraction));
    const double left =
        std::exp(-decay * seconds) * (std::cos(damped * seconds) + ((decay / damped) * std::sin(damped * seconds)));
    return m_to + ((m_from - m_to) * left);
}

bool Spring::isSettled(Duration now) const
{
    return m_from == m_to || secondsBetween(m_start, now) >= settlingSeconds;
}

} // namespace vocto
