#pragma once

#include "VoctoKit/base/Clock.h"
#include "VoctoKit/companion/SessionActiveObserverToken.h"
#include "VoctoKit/data/SettingsManager.h"

namespace vocto {

/// What Vocto shares with a companion keyboard of its app group through the suite's "vocto_" keys and the keychain.
/// Nothing is cached: every member reads or writes its place at each call, so the other program's changes show at
/// once. Fallbacks apply on reading and are never written back.
class CompanionState {
public:
    static constexpr auto pendingResultAccount = "vocto_pending_result";

    CompanionState(SettingsManager& settings, const Clock& clock);

    bool onboardingCompleted() const { return flag("vocto_onboarding_completed"); }
    void setOnboardingCompleted(bool on) { m_suite.set("vocto_onboarding_completed", on); }
    bool onboardingDismissed() const { return flag("vocto_onboarding_dismissed"); }
    void setOnboardingDismissed(bool on) { m_suite.set("vocto_onboarding_dismissed", on); }
    bool onboardingMigrationApplied() const { return flag("vocto_onboarding_migration_applied"); }
    void setOnboardingMigrationApplied(bool on) { m_suite.set("vocto_onboarding_migration_applied", on); }

    std::optional<QDateTime> keyboardLoadedAt() const { return date("vocto_keyboard_loaded_at"); }
    void setKeyboardLoadedAt(const std::optional<QDateTime>& at) { setDate("vocto_keyboard_loaded_at", at); }
    bool keyboardFullAccessGranted() const { return flag("vocto_keyboard_full_access_granted"); }
    void setKeyboardFullAccessGranted(bool on) { m_suite.set("vocto_keyboard_full_access_granted", on); }
    std::optional<QDateTime> keyboardLastSeenAt() const { return date("vocto_keyboard_last_seen_at"); }
    void setKeyboardLastSeenAt(const std::optional<QDateTime>& at) { setDate("vocto_keyboard_last_seen_at", at); }

    /// Raw values of `LayoutID`.
    QStringList enabledKeyboardLayouts() const;
    void setEnabledKeyboardLayouts(const QStringList& layouts)
    {
        m_suite.set("vocto_enabled_keyboard_layouts", layouts);
    }
    QString keyboardLayoutID() const { return text("vocto_keyboard_layout_id").value_or("english"); }
    void setKeyboardLayoutID(const QString& id) { m_suite.set("vocto_keyboard_layout_id", id); }
    QString previousKeyboardLayoutID() const { return text("vocto_previous_keyboard_layout_id").value_or("numeric"); }
    void setPreviousKeyboardLayoutID(const QString& id) { m_suite.set("vocto_previous_keyboard_layout_id", id); }

    QString recordingState() const { return text("vocto_recording_state").value_or("idle"); }
    void setRecordingState(const QString& state);
    bool micActivated() const { return flag("vocto_mic_activated"); }
    void setMicActivated(bool on) { m_suite.set("vocto_mic_activated", on); }
    std::optional<QString> recordingCommand() const { return text("vocto_recording_command"); }
    void setRecordingCommand(const std::optional<QString>& command);

    bool sessionActive() const { return flag("vocto_session_active"); }
    /// Tells every observer, in this process and others, when the value changes.
    void setSessionActive(bool on);
    /// Minutes; 15 when none were set.
    int sessionAutoStopMinutes() const;
    void setSessionAutoStopMinutes(int minutes) { m_suite.set<qint64>("vocto_session_auto_stop_minutes", minutes); }
    std::optional<QDateTime> sessionAutoStopDeadline() const { return date("vocto_session_auto_stop_deadline"); }
    void setSessionAutoStopDeadline(const std::optional<QDateTime>& deadline);
    /// Whether there is a deadline and it has come.
    bool sessionAutoStopDeadlinePassed() const;
    bool liveActivityEnabled() const;
    void setLiveActivityEnabled(bool on);

    std::optional<QString> pendingTranscription() const { return text("vocto_pending_transcription"); }
    void setPendingTranscription(const std::optional<QString>& text);
    std::optional<QString> pendingRawTranscription() const { return text("vocto_pending_raw_transcription"); }
    void setPendingRawTranscription(const std::optional<QString>& text);
    bool hasPendingRetry() const { return flag("vocto_has_pending_retry"); }
    void setHasPendingRetry(bool on);

    float audioLevel() const;
    void setAudioLevel(float level);
    std::optional<QString> keyboardDebug() const { return text("vocto_keyboard_debug"); }
    void setKeyboardDebug(const std::optional<QString>& debug) { m_suite.set("vocto_keyboard_debug", debug); }

    /// The heartbeat says that this program is alive: for 3 seconds after each touch.
    void touchHeartbeat();
    void clearHeartbeat();
    bool isHeartbeatAlive() const;

    /// `handler` runs on the main thread after each change of `sessionActive`, until the observer is gone.
    [[nodiscard]] static std::unique_ptr<SessionActiveObserverToken> observeSessionActive(
        std::function<void()> handler);
    static void removeSessionActiveObserver(SessionActiveObserverToken& observer) { observer.stop(); }

    /// A result that waits in the keychain for the keyboard.
    void savePendingResult(const QString& text) { m_keychain.save(pendingResultAccount, text); }
    std::optional<QString> loadPendingResult() const { return m_keychain.read(pendingResultAccount); }
    void clearPendingResult() { m_keychain.remove(pendingResultAccount); }

private:
    bool flag(const QString& key) const { return m_suite.value<bool>(key).value_or(false); }
    std::optional<QString> text(const QString& key) const { return m_suite.value<QString>(key); }
    std::optional<QDateTime> date(const QString& key) const;
    void setDate(const QString& key, const std::optional<QDateTime>& date);
    /// Hands a write on at once, for the keys that change during a session.
    void shareNow() { m_suite.synchronize(); }

    Preferences& m_suite;
    KeychainHelper& m_keychain;
    const Clock& m_clock;
};

} // namespace vocto
