#pragma once

#include "VoctoDesktop/Clipboard.h"
#include "VoctoDesktop/HotkeyListener.h"
#include "VoctoDesktop/KeyboardOutput.h"
#include "VoctoDesktop/portal/Portal.h"

#include <QDBusMessage>
#include <QDBusServiceWatcher>

#include <deque>

namespace vocto {

/// Keys pressed through the desktop's remote-control portal, on a keyboard of its own. Such a keyboard types only
/// what the layout has, so text always goes by the clipboard and the paste key. Some desktops ask the user first: the
/// session is opened once, before the first dictation, and kept for the whole run.
class PortalKeyboard final : public QObject, public KeyboardOutput {
    Q_OBJECT

public:
    enum class State {
        /// Not asked for yet, or gone with the desktop's portal: asked for at the next paste.
        closed,
        /// Waiting for the portal, or for the user's answer in the desktop's dialog.
        opening,
        ready,
        /// The user said no: not asked again in this run.
        refused,
        /// The desktop ended the session, as the user can: not asked again in this run.
        revoked,
        /// The desktop has no such portal, or it failed.
        unavailable,
    };

    struct Limits {
        /// For a call that needs no one's answer.
        Duration answer = 10s;
        /// For the user's answer in the desktop's dialog.
        Duration consent = 300s;
        /// A new keyboard's first key is often lost: one tap of Shift, then this long before a key that counts.
        Duration warmUp = 300ms;
        /// The longest wait for the hotkey to go up.
        Duration release = 3s;
        /// Before asking again a portal that failed.
        Duration retry = 1s;
    };

    PortalKeyboard(QDBusConnection bus, Clock& clock, Clipboard& clipboard, const HotkeyListener& hotkey, Limits limits,
        QString service = portal::desktopService);
    ~PortalKeyboard() override;

    /// Opens the session unless it is open, being opened, or was refused.
    void open();
    State state() const { return m_state; }

    Task<> awaitRelease(std::vector<int> evdevCodes) override;
    /// The portal's keyboard holds no keys of the user's, so there is nothing of ours to let go.
    void liftModifiers() override {}
    void press(KeyCombination combination) override;
    Task<> type(QString text, Typing typing) override;

Q_SIGNALS:
    void stateChanged();
    /// A paste could not be pressed: the text is on the clipboard, for the user to paste.
    void pasteLeftToUser();

private Q_SLOTS:
    void sessionClosed(const QDBusMessage& message);

private:
    /// Opens the session and settles the state however that ends.
    Task<> open(int generation);
    /// Opens the session, asking again a portal that fails.
    Task<> start(int generation);
    Task<> startSession(int generation);
    /// With the pauses doubling from a second, the last attempt comes 15 s after the first.
    static constexpr int startAttempts = 5;
    void setState(State state);
    /// Queues a key for the desktop; the keys go one after another, in order.
    void sendKey(int evdevCode, bool down);
    Task<> sendKeys();
    /// Ends our session with the portal, if there is one, and stops hearing of it.
    void closeSession();
    void lose(State state);

    portal::Portal m_portal;
    Clock& m_clock;
    Clipboard& m_clipboard;
    Limits m_limits;
    QDBusServiceWatcher m_serviceWatcher;
    State m_state = State::closed;
    QString m_session;
    int m_generation = 0;
    /// Names each session of ours apart.
    int m_sessions = 0;
    struct Key {
        QVariantList arguments;
        /// The session's generation when the key was queued: a key of a session that went away is not sent.
        int generation;
    };
    std::deque<Key> m_keys;
    bool m_sendingKeys = false;
    bool m_hotkeyHeld = false;
    std::optional<Promise<>> m_released;
    Lifetime m_lifetime;
};

} // namespace vocto
