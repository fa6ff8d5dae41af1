#include "VoctoKit/account/StatsSyncManager.h"

#include "VoctoKit/account/Observed.h"
#include "VoctoKit/account/Unauthorized.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/service/APIClient.h"

namespace vocto {

namespace {

const Logger logger{"stats-sync"};

} // namespace

Task<std::optional<StatsResponse>> StatsSyncManager::syncAndFetch(QString period)
{
    // A push that was under way may have left before the newest statistic was queued, and the service might answer
    // before that push arrives: the figures are asked for once everything queued so far has been sent.
    while (m_isPushing)
        co_await pushEnded();
    co_await pushPendingStats();

    if (const auto cached = m_cachedStats.find(period); cached != m_cachedStats.end()) {
        if (m_clock.monotonic() - cached->second.storedAt < cacheLifetime) {
            if (cached->second.gamification)
                setLatestGamification(cached->second.gamification);
            std::optional<StatsResponse> response = cached->second.response;
            co_return response;
        }
        m_cachedStats.erase(cached);
    }

    auto response = co_await fetchStats(period);
    if (!response)
        co_return std::nullopt;
    // Read again: a fetch that failed to decode has no summary, and fetchStats has checked that this one does.
    auto gamification = response->gamification
        ? std::optional(json::fromValue<GamificationState>(*response->gamification))
        : std::nullopt;
    m_cachedStats.insert_or_assign(period, CachedStatsEntry{*response, gamification, m_clock.monotonic()});
    if (gamification) {
        for (const auto& event : gamification->newEvents)
            m_pendingEvents.push_back(event);
        if (!gamification->newEvents.empty())
            Q_EMIT pendingEventsChanged();
        setLatestGamification(std::move(gamification));
    }
    co_return response;
}

Task<std::optional<StatsResponse>> StatsSyncManager::fetchStats(QString period)
{
    const auto token = m_auth.sessionToken();
    if (!token)
        co_return std::nullopt;
    try {
        auto response = co_await m_auth.forCurrentSession(APIClient(*token, m_network).fetchStats(period));
        // A summary that does not read fails the whole answer.
        if (response.gamification)
            json::fromValue<GamificationState>(*response.gamification);
        co_return response;
    } catch (const Cancelled&) {
        // The figures of an account that is no longer signed in are shown to nobody.
        co_return std::nullopt;
    } catch (const std::exception& error) {
        if (isUnauthorized(error)) {
            m_auth.clearSession();
        } else {
            logger.error("Stats fetch failed: {}", error);
            setLastSyncError(messageOf(error));
        }
    }
    co_return std::nullopt;
}

Task<> StatsSyncManager::fetchHeatmap(int months)
{
    const auto token = m_auth.sessionToken();
    if (!token)
        co_return;
    try {
        auto heatmap = co_await m_auth.forCurrentSession(APIClient(*token, m_network).fetchHeatmap(months));
        assign(this, m_heatmapData, std::optional(std::move(heatmap)), &StatsSyncManager::heatmapDataChanged);
    } catch (const Cancelled&) {
        co_return; // another account's heat map
    } catch (const std::exception& error) {
        if (isUnauthorized(error)) {
            m_auth.clearSession();
        } else {
            logger.error("Heatmap fetch failed: {}", error);
            setLastSyncError(messageOf(error));
        }
    }
}

std::optional<GamificationEvent> StatsSyncManager::consumeNextEvent()
{
    if (m_pendingEvents.empty())
        return std::nullopt;
    auto event = std::move(m_pendingEvents.front());
    m_pendingEvents.pop_front();
    Q_EMIT pendingEventsChanged();
    return event;
}

void StatsSyncManager::setLatestGamification(std::optional<GamificationState> state)
{
    m_latestGamification = std::move(state);
    Q_EMIT latestGamificationChanged();
}

void StatsSyncManager::forgetFigures()
{
    invalidateAllCaches();
    const bool hadFigures = m_latestGamification || m_heatmapData || !m_pendingEvents.empty();
    m_latestGamification.reset();
    m_heatmapData.reset();
    m_pendingEvents.clear();
    if (hadFigures) {
        Q_EMIT latestGamificationChanged();
        Q_EMIT heatmapDataChanged();
        Q_EMIT pendingEventsChanged();
    }
}

} // namespace vocto
