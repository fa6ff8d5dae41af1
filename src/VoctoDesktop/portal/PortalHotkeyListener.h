#pragma once

#include "VoctoDesktop/HotkeyListener.h"
#include "VoctoDesktop/portal/PlasmaShortcuts.h"
#include "VoctoDesktop/portal/Portal.h"

#include <QDBusMessage>
#include <QDBusServiceWatcher>

namespace vocto {

/// The hotkey as a shortcut that the desktop gives us through its portal. The desktop keeps the key that the user
/// chose for our shortcut in its own settings; ours is only the key we would like at first.
class PortalHotkeyListener final : public HotkeyListener {
    Q_OBJECT

public:
    /// The shortcut's id, which names it in the desktop's settings: it never changes.
    static inline const QString shortcutId = QStringLiteral("vocto-dictate");

    struct Limits {
        /// For a call that needs no one's answer.
        Duration answer = 10s;
        /// For a call that may wait on a dialog of the desktop.
        Duration dialog = 300s;
        /// Before asking again a portal that failed.
        Duration retry = 1s;
        /// A desktop may send no release when a modifier goes up before the key (GNOME 48 does not), but its repeats
        /// of the shortcut stop then: a held key counts as let go when no repeat came for this long after the press,
        /// which is longer than the desktops' usual delay before the first repeat...
        Duration firstRepeat = 1500ms;
        /// ...or for this long after a repeat.
        Duration repeatGap = 1s;
    };

    /// Whether the desktop repeats a held key, where it tells.
    using KeysRepeat = std::function<std::optional<bool>()>;

    /// `plasmaShortcuts` is where Plasma's shortcut service would be, which tells whether our key is really ours.
    PortalHotkeyListener(QDBusConnection bus, Clock& clock, Limits limits, KeysRepeat keysRepeat = {},
        QString service = portal::desktopService, QString plasmaShortcuts = plasma::shortcutService);
    ~PortalHotkeyListener() override;

    /// The trigger that asks the desktop for this key, in the portal's shortcut syntax ("CTRL+ALT+d").
    static QString preferredTrigger(KeyCombination combination);

    Outcome listen(KeyCombination combination) override;
    Outcome watchModifierKey(int evdevCode) override;
    void stop() override;
    Trouble trouble() const override { return m_trouble; }
    bool desktopChoosesKey() const override { return true; }
    QString assignedTrigger() const override { return m_trigger; }
    void openDesktopSettings() override;
    bool settling() const override { return m_settling; }
    bool askingUser() const override { return m_askingUser; }

private Q_SLOTS:
    void activated(const QDBusMessage& message);
    void deactivated(const QDBusMessage& message);
    void shortcutsChanged(const QDBusMessage& message);
    void sessionClosed(const QDBusMessage& message);

private:
    /// Asks for the session and our shortcut, asking again a portal that fails, and settles the state.
    Task<> bind(int generation);
    Task<> bindOnce(int generation);
    /// With the pauses doubling from a second, the last attempt comes 15 s after the first.
    static constexpr int bindAttempts = 5;
    /// The shortcut list that we ask for, in the portal's form.
    QVariant shortcuts() const;
    bool isOurs(const QDBusMessage& message) const;
    void setState(Trouble trouble, const QString& trigger);
    /// The session is gone: a held key counts as let go, since its release can no longer come.
    void dropSession();
    void subscribe(bool on);
    void setSettling(bool settling, bool askingUser);
    /// Waits for the next repeat of the held key, which counts as let go when none comes in time.
    void watchRepeats();
    /// Whether a press that has not repeated yet counts as let go when its first repeat does not come in time.
    bool awaitsFirstRepeat();
    Task<> repeatsStopped(int activations);
    void forgetHold();
    /// The desktop repeats later than we wait for a first repeat, or not at all: we wait no more.
    void repeatsLate();

    portal::Portal m_portal;
    Clock& m_clock;
    Limits m_limits;
    KeysRepeat m_keysRepeat;
    /// What the desktop said about its repeats at the last press.
    std::optional<bool> m_desktopRepeats;
    QDBusServiceWatcher m_serviceWatcher;
    QString m_plasmaShortcuts;
    std::optional<KeyCombination> m_combination;
    QString m_session;
    /// Counts the sessions asked for, so that the answers for an abandoned one are dropped.
    int m_generation = 0;
    bool m_binding = false;
    bool m_held = false;
    bool m_settling = false;
    bool m_askingUser = false;
    /// The held key's repeats so far, and all the activations heard.
    int m_repeats = 0;
    int m_activations = 0;
    Timer m_repeatWatch;
    /// Whether a press that came without a repeat counts as let go when its first repeat is late: not once the desktop
    /// showed that it repeats later than that, or not at all.
    bool m_awaitFirstRepeat = true;
    /// The last hold was counted as let go before its first repeat: a release that comes after it shows a slow repeat.
    bool m_endedBeforeRepeat = false;
    Duration m_endedAt{};
    Trouble m_trouble = Trouble::none;
    QString m_trigger;
    /// The key that the desktop last announced for our shortcut in this session, if it did.
    std::optional<QString> m_announcedTrigger;
    Lifetime m_lifetime;
};

} // namespace vocto
