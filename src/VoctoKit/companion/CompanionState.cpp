#include "VoctoKit/companion/CompanionState.h"

#include <QTimeZone>

namespace vocto {

namespace {

constexpr auto heartbeatKey = "vocto_heartbeat";
constexpr double heartbeatLifetimeSeconds = 3.0;

double secondsSince1970(const QDateTime& date)
{
    return static_cast<double>(date.toMSecsSinceEpoch()) / 1000.0;
}

} // namespace

CompanionState::CompanionState(SettingsManager& settings, const Clock& clock)
    : m_suite(settings.defaults())
    , m_keychain(settings.keychain())
    , m_clock(clock)
{
}

QStringList CompanionState::enabledKeyboardLayouts() const
{
    return m_suite.value<QStringList>("vocto_enabled_keyboard_layouts").value_or(QStringList());
}

void CompanionState::setRecordingState(const QString& state)
{
    m_suite.set("vocto_recording_state", state);
    shareNow();
}

void CompanionState::setRecordingCommand(const std::optional<QString>& command)
{
    m_suite.set("vocto_recording_command", command);
    shareNow();
}

void CompanionState::setSessionActive(bool on)
{
    const bool before = sessionActive();
    m_suite.set("vocto_session_active", on);
    shareNow();
    if (on != before)
        SessionActiveObserverToken::announce();
}

int CompanionState::sessionAutoStopMinutes() const
{
    constexpr qint64 fallback = 15;
    const auto minutes = m_suite.integer("vocto_session_auto_stop_minutes", fallback);
    return std::in_range<int>(minutes) ? static_cast<int>(minutes) : 0;
}

void CompanionState::setSessionAutoStopDeadline(const std::optional<QDateTime>& deadline)
{
    setDate("vocto_session_auto_stop_deadline", deadline);
    shareNow();
}

bool CompanionState::sessionAutoStopDeadlinePassed() const
{
    const auto deadline = sessionAutoStopDeadline();
    return deadline && m_clock.now() >= *deadline;
}

bool CompanionState::liveActivityEnabled() const
{
    return !m_suite.contains("vocto_live_activity_enabled") || flag("vocto_live_activity_enabled");
}

void CompanionState::setLiveActivityEnabled(bool on)
{
    m_suite.set("vocto_live_activity_enabled", on);
    shareNow();
}

void CompanionState::setPendingTranscription(const std::optional<QString>& text)
{
    m_suite.set("vocto_pending_transcription", text);
    shareNow();
}

void CompanionState::setPendingRawTranscription(const std::optional<QString>& text)
{
    m_suite.set("vocto_pending_raw_transcription", text);
    shareNow();
}

void CompanionState::setHasPendingRetry(bool on)
{
    m_suite.set("vocto_has_pending_retry", on);
    shareNow();
}

float CompanionState::audioLevel() const
{
    return static_cast<float>(m_suite.value<double>("vocto_audio_level").value_or(0));
}

void CompanionState::setAudioLevel(float level)
{
    m_suite.set("vocto_audio_level", static_cast<double>(level));
    shareNow();
}

void CompanionState::touchHeartbeat()
{
    m_suite.set(heartbeatKey, secondsSince1970(m_clock.now()));
    shareNow();
}

void CompanionState::clearHeartbeat()
{
    m_suite.remove(heartbeatKey);
    shareNow();
}

bool CompanionState::isHeartbeatAlive() const
{
    const auto beat = m_suite.value<double>(heartbeatKey).value_or(0);
    return beat > 0 && secondsSince1970(m_clock.now()) - beat < heartbeatLifetimeSeconds;
}

std::unique_ptr<SessionActiveObserverToken> CompanionState::observeSessionActive(std::function<void()> handler)
{
    return std::make_unique<SessionActiveObserverToken>(std::move(handler));
}

std::optional<QDateTime> CompanionState::date(const QString& key) const
{
    const auto seconds = m_suite.value<double>(key).value_or(0);
    if (seconds <= 0)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(std::llround(seconds * 1000), QTimeZone::utc());
}

void CompanionState::setDate(const QString& key, const std::optional<QDateTime>& date)
{
    date ? m_suite.set(key, secondsSince1970(*date)) : m_suite.remove(key);
}

} // namespace vocto
