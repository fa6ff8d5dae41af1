#pragma once

#include "VoctoKit/base/Async.h"
#include "VoctoKit/base/Clock.h"

#include <QObject>
#include <QUrl>

namespace vocto {

class ServiceSession;

/// Looks for a newer version in the version feed, once a day and when the user asks. It only tells: installing is
/// the package manager's job. The feed is a JSON document {"version": "1.2.0", "url": "https://..."}.
class SoftwareUpdater final : public QObject {
    Q_OBJECT

public:
    static constexpr Duration interval = 24h;

    enum class Outcome { upToDate, updateAvailable, couldNotCheck };
    Q_ENUM(Outcome)

    struct Check {
        Outcome outcome = Outcome::couldNotCheck;
        /// The newer version and where to get it, with `updateAvailable`.
        QString version;
        QUrl url;
        /// Why the check failed, with `couldNotCheck`.
        QString problem;
        /// Whether a later check may fare better: not when this build has nowhere to look.
        bool worthRetrying = true;
    };

    /// An empty feed checks nothing and says so.
    SoftwareUpdater(ServiceSession& network, Clock& clock, QUrl feed, QString runningVersion);

    /// Starts the daily checks; the first runs at once, in the background.
    void start();
    /// A check that the user asked for: its outcome, whatever it is, goes to `userCheckFinished`.
    void checkForUpdates();

    /// Asks the feed now.
    Task<Check> check();
    const std::optional<Check>& lastCheck() const { return m_lastCheck; }

Q_SIGNALS:
    void userCheckFinished();
    /// A scheduled check found a newer version than the last one it told of.
    void updateFound();

private:
    Task<> checkInBackground();
    Task<> checkForUser();
    Check read(const QByteArray& body) const;

    ServiceSession& m_network;
    Clock& m_clock;
    QUrl m_feed;
    QString m_runningVersion;
    Timer m_timer;
    std::optional<Check> m_lastCheck;
    QString m_toldVersion;
    Lifetime m_lifetime;
};

} // namespace vocto
