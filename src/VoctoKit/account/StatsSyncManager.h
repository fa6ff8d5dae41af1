#pragma once

#include "VoctoKit/account/AuthManager.h"
#include "VoctoKit/account/GamificationRecords.h"
#include "VoctoKit/account/PendingSessionStat.h"
#include "VoctoKit/base/Clock.h"
#include "VoctoKit/data/Preferences.h"
#include "VoctoKit/service/StatsRecords.h"

#include <QObject>

#include <deque>
#include <memory>
#include <variant>

namespace vocto {

class ServiceSession;

/// Sends one statistic per dictation to the service, which computes the figures of the statistics page from them,
/// and fetches those figures back. The queue lives in the preferences, so that statistics outlast restarts and times
/// without a network or a session; the figures belong to the account that fetched them.
class StatsSyncManager final : public QObject {
    Q_OBJECT

public:
    static constexpr auto queueKey = "vocto.stats.pending";
    static constexpr int batchLimit = 500;
    static constexpr Duration pushInterval = 900s;
    /// How long a period's figures are shown without asking again.
    static constexpr Duration cacheLifetime = 60s;

    StatsSyncManager(Preferences& defaults, AuthManager& auth, ServiceSession& network, Clock& clock);

    /// Queues the statistic of a delivered dictation and starts a push.
    void addStat(int wordCount, int durationMs, std::optional<LocalSessionMetadata> metadata);
    /// Oldest first; a damaged queue reads as an empty one.
    std::vector<PendingSessionStat> pendingStats() const;
    /// Sends the queue in batches. It never fails; a push while another runs does nothing.
    Task<> pushPendingStats();
    bool isPushing() const { return m_isPushing; }
    /// Pushes every 15 minutes, from now on.
    void startTimer();
    void stopTimer() { m_syncTimer.reset(); }

    /// Pushes, after the push under way if there is one, then answers from the figures fetched in the last minute, else
    /// asks the service. None on failure.
    Task<std::optional<StatsResponse>> syncAndFetch(QString period);
    /// One request, without push or cache.
    Task<std::optional<StatsResponse>> fetchStats(QString period);
    Task<> fetchHeatmap(int months);
    /// The oldest announced event, taken off the list.
    std::optional<GamificationEvent> consumeNextEvent();
    void invalidateAllCaches() { m_cachedStats.clear(); }

    const std::optional<QString>& lastSyncError() const { return m_lastSyncError; }
    const std::optional<QDateTime>& lastSyncAttempt() const { return m_lastSyncAttempt; }
    const std::optional<QDateTime>& lastSyncSuccess() const { return m_lastSyncSuccess; }
    const std::optional<GamificationState>& latestGamification() const { return m_latestGamification; }
    const std::optional<HeatmapResponse>& heatmapData() const { return m_heatmapData; }
    const std::deque<GamificationEvent>& pendingEvents() const { return m_pendingEvents; }

Q_SIGNALS:
    void lastSyncErrorChanged();
    void lastSyncAttemptChanged();
    void lastSyncSuccessChanged();
    void latestGamificationChanged();
    void heatmapDataChanged();
    void pendingEventsChanged();

private:
    struct CachedStatsEntry {
        StatsResponse response;
        /// The summary, already read.
        std::optional<GamificationState> gamification;
        Duration storedAt;
    };

    void writeQueue(const std::vector<PendingSessionStat>& queue);
    /// Ends when the push under way has ended.
    Task<> pushEnded();
    /// Sends the batches in order until one fails; gives the identifiers of the statistics that arrived.
    Task<QSet<QUuid>> sendBatches(QString token, std::vector<PendingSessionStat> queue);
    void setLastSyncError(std::optional<QString> error);
    void setLatestGamification(std::optional<GamificationState> state);
    /// What one account's figures were; the next account starts without them.
    void forgetFigures();

    Preferences& m_defaults;
    AuthManager& m_auth;
    ServiceSession& m_network;
    Clock& m_clock;
    Timer m_syncTimer;
    bool m_isPushing = false;
    std::vector<Promise<>> m_pushWaiters;
    std::optional<QString> m_lastSyncError;
    std::optional<QDateTime> m_lastSyncAttempt;
    std::optional<QDateTime> m_lastSyncSuccess;
    std::optional<GamificationState> m_latestGamification;
    std::optional<HeatmapResponse> m_heatmapData;
    std::deque<GamificationEvent> m_pendingEvents;
    std::map<QString, CachedStatsEntry> m_cachedStats;
    /// Gone before the QObject underneath is: a push still waiting that ends with this object then touches none of it.
    std::shared_ptr<std::monostate> m_alive = std::make_shared<std::monostate>();
};

} // namespace vocto
