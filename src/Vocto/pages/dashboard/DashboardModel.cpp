#include "Vocto/pages/dashboard/DashboardModel.h"

#include "Vocto/pages/dashboard/DashboardFigures.h"
#include "Vocto/pages/dashboard/GamificationFigures.h"

#include <QLocale>

namespace vocto {

namespace {

constexpr std::array periods{"day", "week", "month"};

} // namespace

DashboardModel::DashboardModel(StatsSyncManager& stats, TranscriptionStore& history, Clock& clock)
    : m_stats(stats)
    , m_clock(clock)
{
    // A dictation is saved once its statistic is queued: the fetch sends that first, and the figures on screen stay
    // until the new ones arrive.
    connect(&history, &TranscriptionStore::inserted, this, [this] {
        if (!m_isOpen)
            return;
        m_lifetime.renew();
        detach(fetch());
    });
    connect(&m_stats, &StatsSyncManager::heatmapDataChanged, this, &DashboardModel::readHeatMap);
    connect(&m_stats, &StatsSyncManager::latestGamificationChanged, this, &DashboardModel::readGamification);
}

void DashboardModel::setPeriod(int period)
{
    if (period < 0 || period >= static_cast<int>(periods.size()) || period == m_period)
        return;
    m_period = period;
    Q_EMIT periodChanged();
    m_lifetime.renew();
    detach(load());
}

void DashboardModel::open()
{
    m_isOpen = true;
    m_lifetime.renew();
    if (m_period != 0) {
        m_period = 0;
        Q_EMIT periodChanged();
    }
    readHeatMap();
    detach(load());
}

void DashboardModel::close()
{
    m_isOpen = false;
    m_lifetime.renew();
    m_toast = {};
    Q_EMIT toastChanged();
}

Task<> DashboardModel::load()
{
    setPhase(Phase::loading);
    co_await fetch();
}

Task<> DashboardModel::fetch()
{
    const auto response = co_await m_lifetime.guard(m_stats.syncAndFetch(periods[static_cast<std::size_t>(m_period)]));
    m_response = response;
    Q_EMIT statsChanged();
    if (!response) {
        setPhase(Phase::failed, m_stats.lastSyncError().value_or(QString()));
    } else {
        // Only an answer that keeps score shows the score.
        if (response->gamification)
            readGamification();
        else if (m_gamification) {
            m_gamification.reset();
            Q_EMIT gamificationChanged();
        }
        setPhase(dashboard::isEmpty(*response) ? Phase::empty : Phase::loaded);
        if (!m_toast.present)
            showNextEvent();
    }
    co_await m_lifetime.guard(m_stats.fetchHeatmap(heatMapMonthCount));
}

void DashboardModel::showNextEvent()
{
    m_toast = {};
    while (const auto event = m_stats.consumeNextEvent()) {
        if (const auto text = gamification::eventText(*event); !text.isEmpty()) {
            m_toast = ui::ToastType::success(text);
            break;
        }
    }
    Q_EMIT toastChanged();
}

void DashboardModel::setPhase(Phase phase, QString failure)
{
    if (phase == m_phase && failure == m_failure)
        return;
    m_phase = phase;
    m_failure = std::move(failure);
    Q_EMIT phaseChanged();
}

void DashboardModel::readHeatMap()
{
    const auto& data = m_stats.heatmapData();
    m_heatMap = HeatMapGrid::of(
        data ? data->days : std::vector<HeatmapDay>{}, m_clock.now().toLocalTime().date(), QLocale().firstDayOfWeek());
    Q_EMIT heatMapChanged();
}

void DashboardModel::readGamification()
{
    if (!m_response || !m_response->gamification)
        return;
    m_gamification = m_stats.latestGamification();
    Q_EMIT gamificationChanged();
}

QVariantList DashboardModel::totals() const
{
    return dashboard::totals(m_response.value_or(StatsResponse{}));
}

QVariantList DashboardModel::chart() const
{
    return m_response ? dashboard::chartPoints(*m_response) : QVariantList();
}

qint64 DashboardModel::chartScale() const
{
    return dashboard::chartScale(m_response ? m_response->chart : std::vector<ChartPoint>{});
}

QVariantMap DashboardModel::rank() const
{
    return gamification::rank(m_gamification ? m_gamification->rank : RankInfo{});
}

QVariantMap DashboardModel::streak() const
{
    return gamification::streak(m_gamification ? m_gamification->streak : StreakInfo{});
}

QVariantMap DashboardModel::challenge() const
{
    return gamification::challenge(hasChallenge() ? *m_gamification->challenge : ChallengeInfo{});
}

QVariantList DashboardModel::records() const
{
    return m_gamification ? gamification::records(m_gamification->records) : QVariantList();
}

QVariantMap DashboardModel::milestone() const
{
    return gamification::milestone(m_gamification ? m_gamification->milestone : MilestoneInfo{});
}

QVariantList DashboardModel::achievements() const
{
    return gamification::achievements(m_gamification ? m_gamification->achievements : std::vector<AchievementInfo>{});
}

QString DashboardModel::achievementsEarned() const
{
    qsizetype earned = 0;
    for (const auto& achievement : achievements())
        earned += achievement.toMap().value("earned").toBool() ? 1 : 0;
    return tr("%1 of %2").arg(earned).arg(AchievementDefinition::all().size());
}

} // namespace vocto
