#include "VoctoKit/account/StatsSyncManager.h"

#include "VoctoKit/account/Observed.h"
#include "VoctoKit/account/Unauthorized.h"
#include "VoctoKit/base/Identifiers.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/service/APIClient.h"

#include <QScopeGuard>

namespace vocto {

namespace {

const Logger logger{"stats-sync"};

SessionStatPayload payloadOf(const PendingSessionStat& stat)
{
    SessionStatPayload payload{.clientId = uuidString(stat.clientId),
        .wordCount = stat.wordCount,
        .durationMs = stat.durationMs,
        .recordedAt = stat.recordedAt};
    if (const auto& metadata = stat.metadata) {
        payload.provider = metadata->provider;
        payload.speechModel = metadata->speechModel;
        payload.cleanupModel = metadata->cleanupModel;
        payload.transcriptionMs = metadata->transcriptionMs;
        payload.cleanupMs = metadata->cleanupMs;
        payload.detectedLanguage = metadata->detectedLanguage;
        payload.tone = metadata->tone;
    }
    return payload;
}

} // namespace

StatsSyncManager::StatsSyncManager(Preferences& defaults, AuthManager& auth, ServiceSession& network, Clock& clock)
    : m_defaults(defaults)
    , m_auth(auth)
    , m_network(network)
    , m_clock(clock)
{
    connect(&m_auth, &AuthManager::sessionTokenChanged, this, &StatsSyncManager::forgetFigures);
}

void StatsSyncManager::addStat(int wordCount, int durationMs, std::optional<LocalSessionMetadata> metadata)
{
    invalidateAllCaches();
    auto queue = pendingStats();
    const auto provider = metadata ? metadata->provider : QString("nil");
    queue.push_back({QUuid::createUuid(), wordCount, durationMs, m_clock.now(), std::move(metadata)});
    writeQueue(queue);
    logger.info("Queued stat: {} words, {}ms, provider={}. Pending: {}", wordCount, durationMs, provider, queue.size());
    detach(pushPendingStats());
}

std::vector<PendingSessionStat> StatsSyncManager::pendingStats() const
{
    const auto stored = m_defaults.value<QByteArray>(queueKey);
    return json::tryDecode<std::vector<PendingSessionStat>>(stored.value_or(QByteArray()))
        .value_or(std::vector<PendingSessionStat>());
}

void StatsSyncManager::writeQueue(const std::vector<PendingSessionStat>& queue)
{
    m_defaults.set(queueKey, json::encode(queue));
}

Task<> StatsSyncManager::pushPendingStats()
{
    if (m_isPushing) {
        logger.info("Skip push: already in progress");
        co_return;
    }
    m_isPushing = true;
    // A push still waiting when this object goes ends as it goes, with nothing left to tell.
    const auto done = qScopeGuard([this, alive = std::weak_ptr(m_alive)] {
        if (alive.expired())
            return;
        m_isPushing = false;
        for (const auto& waiter : std::exchange(m_pushWaiters, {}))
            waiter.resolve();
    });

    auto queue = pendingStats();
    if (queue.empty())
        co_return;
    const auto token = m_auth.sessionToken();
    if (!token) {
        logger.error("Skip push: no session token (pending={})", queue.size());
        setLastSyncError("No session token");
        co_return;
    }
    assign(this, m_lastSyncAttempt, std::optional(m_clock.now()), &StatsSyncManager::lastSyncAttemptChanged);

    const auto invalid =
        std::erase_if(queue, [](const PendingSessionStat& stat) { return stat.durationMs < 1 || stat.wordCount < 1; });
    if (invalid > 0) {
        writeQueue(queue);
        logger.error("Removed {} invalid pending stats", invalid);
    }
    if (queue.empty())
        co_return;

    const auto sent = co_await sendBatches(*token, queue);
    if (sent.isEmpty())
        co_return;
    // By identifier, from a fresh read: what was queued meanwhile stays.
    auto remaining = pendingStats();
    std::erase_if(remaining, [&](const PendingSessionStat& stat) { return sent.contains(stat.clientId); });
    writeQueue(remaining);
    logger.info("Pushed {} stats. Remaining: {}", sent.size(), remaining.size());
}

Task<> StatsSyncManager::pushEnded()
{
    // Only the list keeps the promise: if this object goes first, the waiter ends, cancelled.
    Promise<> ended;
    m_pushWaiters.push_back(ended);
    return ended.task();
}

Task<QSet<QUuid>> StatsSyncManager::sendBatches(QString token, std::vector<PendingSessionStat> queue)
{
    const APIClient client(token, m_network);
    QSet<QUuid> sent;
    for (std::size_t start = 0; start < queue.size(); start += batchLimit) {
        const auto end = std::min(queue.size(), start + batchLimit);
        std::vector<SessionStatPayload> batch;
        for (auto stat = queue.begin() + qsizetype(start); stat != queue.begin() + qsizetype(end); ++stat)
            batch.push_back(payloadOf(*stat));
        logger.info("Pushing {} stats to /v1/stats/sessions", batch.size());
        try {
            co_await client.pushSessionStats(std::move(batch));
        } catch (const std::exception& error) {
            if (isUnauthorized(error)) {
                logger.error("Stats push: unauthorized, signing out");
                setLastSyncError("Unauthorized (401)");
                // A refusal of a token that has since been replaced says nothing of the session that holds now.
                if (m_auth.sessionToken() == token)
                    m_auth.clearSession();
                break;
            }
            setLastSyncError(messageOf(error));
            logger.error("Stats push failed: {}", error);
            break;
        }
        setLastSyncError(std::nullopt);
        assign(this, m_lastSyncSuccess, std::optional(m_clock.now()), &StatsSyncManager::lastSyncSuccessChanged);
        for (auto stat = queue.begin() + qsizetype(start); stat != queue.begin() + qsizetype(end); ++stat)
            sent.insert(stat->clientId);
    }
    co_return sent;
}

void StatsSyncManager::startTimer()
{
    m_syncTimer = m_clock.every(pushInterval, [this] { detach(pushPendingStats()); });
    logger.info("Stats sync timer started (every 15m)");
}

void StatsSyncManager::setLastSyncError(std::optional<QString> error)
{
    assign(this, m_lastSyncError, std::move(error), &StatsSyncManager::lastSyncErrorChanged);
}

} // namespace vocto
