#pragma once

#include "Vocto/pages/dashboard/HeatMapGrid.h"
#include "VoctoKit/account/StatsSyncManager.h"
#include "VoctoKit/data/TranscriptionStore.h"
#include "VoctoUI/controls/ToastType.h"

#include <QObject>
#include <QtQmlIntegration>

namespace vocto {

/// The dashboard: the totals and the speed chart of the chosen period, the heat map of twelve months and, when the
/// service keeps score, the rank, the streak, the weekly challenge, the records, the milestone, the achievements and
/// a notice for each event it announces, one after another. While it is shown, each saved dictation brings its
/// figures up to date.
class DashboardModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main window makes the dashboard's model.")

    /// 0 today, 1 this week, 2 this month.
    Q_PROPERTY(int period READ period WRITE setPeriod NOTIFY periodChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY phaseChanged)
    /// The period's figures could not be had.
    Q_PROPERTY(bool isFailed READ isFailed NOTIFY phaseChanged)
    /// The period has no dictation.
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY phaseChanged)
    /// Why the figures could not be had.
    Q_PROPERTY(QString failure READ failure NOTIFY phaseChanged)
    Q_PROPERTY(QVariantList totals READ totals NOTIFY statsChanged)
    Q_PROPERTY(QVariantList chart READ chart NOTIFY statsChanged)
    Q_PROPERTY(qint64 chartScale READ chartScale NOTIFY statsChanged)
    Q_PROPERTY(QVariantList heatMapCells READ heatMapCells NOTIFY heatMapChanged)
    Q_PROPERTY(QVariantList heatMapMonths READ heatMapMonths NOTIFY heatMapChanged)
    Q_PROPERTY(int heatMapColumns READ heatMapColumns NOTIFY heatMapChanged)
    Q_PROPERTY(QStringList heatMapWeekdays READ heatMapWeekdays NOTIFY heatMapChanged)
    Q_PROPERTY(bool hasGamification READ hasGamification NOTIFY gamificationChanged)
    // Without a score the cards read empty figures, and are hidden.
    Q_PROPERTY(QVariantMap rank READ rank NOTIFY gamificationChanged)
    Q_PROPERTY(QVariantMap streak READ streak NOTIFY gamificationChanged)
    Q_PROPERTY(bool hasChallenge READ hasChallenge NOTIFY gamificationChanged)
    Q_PROPERTY(QVariantMap challenge READ challenge NOTIFY gamificationChanged)
    Q_PROPERTY(QVariantList records READ records NOTIFY gamificationChanged)
    Q_PROPERTY(QVariantMap milestone READ milestone NOTIFY gamificationChanged)
    Q_PROPERTY(QVariantList achievements READ achievements NOTIFY gamificationChanged)
    Q_PROPERTY(QString achievementsEarned READ achievementsEarned NOTIFY gamificationChanged)
    Q_PROPERTY(vocto::ui::ToastType toast READ toast NOTIFY toastChanged)

public:
    enum class Phase { loading, loaded, empty, failed };

    static constexpr int heatMapMonthCount = 12;

    DashboardModel(StatsSyncManager& stats, TranscriptionStore& history, Clock& clock);

    int period() const { return m_period; }
    void setPeriod(int period);
    Phase phase() const { return m_phase; }
    bool isLoading() const { return m_phase == Phase::loading; }
    bool isFailed() const { return m_phase == Phase::failed; }
    bool isEmpty() const { return m_phase == Phase::empty; }
    const QString& failure() const { return m_failure; }
    QVariantList totals() const;
    QVariantList chart() const;
    qint64 chartScale() const;
    const QVariantList& heatMapCells() const { return m_heatMap.cells; }
    const QVariantList& heatMapMonths() const { return m_heatMap.months; }
    int heatMapColumns() const { return m_heatMap.columns; }
    const QStringList& heatMapWeekdays() const { return m_heatMap.weekdays; }
    bool hasGamification() const { return m_gamification.has_value(); }
    QVariantMap rank() const;
    QVariantMap streak() const;
    bool hasChallenge() const { return m_gamification && m_gamification->challenge; }
    QVariantMap challenge() const;
    QVariantList records() const;
    QVariantMap milestone() const;
    QVariantList achievements() const;
    QString achievementsEarned() const;
    const ui::ToastType& toast() const { return m_toast; }

    /// The page is shown: it starts on today's figures and asks for them.
    Q_INVOKABLE void open();
    /// The page is left: answers still on their way are dropped.
    Q_INVOKABLE void close();
    /// The notice on screen has been read: the next event's follows.
    Q_INVOKABLE void showNextEvent();
    Task<> load();

Q_SIGNALS:
    void periodChanged();
    void phaseChanged();
    void statsChanged();
    void heatMapChanged();
    void gamificationChanged();
    void toastChanged();

private:
    /// Asks for the period's figures and the heat map, and shows what comes.
    Task<> fetch();
    void setPhase(Phase phase, QString failure = {});
    void readHeatMap();
    void readGamification();

    StatsSyncManager& m_stats;
    Clock& m_clock;
    bool m_isOpen = false;
    int m_period = 0;
    Phase m_phase = Phase::loading;
    QString m_failure;
    std::optional<StatsResponse> m_response;
    HeatMapGrid m_heatMap;
    std::optional<GamificationState> m_gamification;
    ui::ToastType m_toast;
    Lifetime m_lifetime;
};

} // namespace vocto
