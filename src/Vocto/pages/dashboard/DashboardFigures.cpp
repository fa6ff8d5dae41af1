#include "Vocto/pages/dashboard/DashboardFigures.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace vocto::dashboard {

namespace {

QVariantMap total(const QString& label, const QString& value, const QString& symbol)
{
    return {{"label", label}, {"value", value}, {"symbol", symbol}};
}

} // namespace

QString countText(qint64 count)
{
    return QLocale().toString(std::max<qint64>(count, 0));
}

double fraction(double value)
{
    if (!std::isfinite(value))
        return value > 0 ? 1 : 0;
    return std::clamp(value, 0.0, 1.0);
}

QVariantList totals(const StatsResponse& stats)
{
    return {
        total(QCoreApplication::translate("DashboardView", "Words"), countText(stats.totalWords), "text.word.spacing"),
        total(QCoreApplication::translate("DashboardView", "Average WPM"), countText(stats.avgWpm), "bolt.fill"),
        total(QCoreApplication::translate("DashboardView", "Best WPM"), countText(stats.bestWpm), "trophy"),
        total(QCoreApplication::translate("DashboardView", "Sessions"), countText(stats.sessions), "mic"),
        total(QCoreApplication::translate("DashboardView", "Day streak"), countText(stats.streak), "flame"),
    };
}

bool isEmpty(const StatsResponse& stats)
{
    // The service may send a point for every hour or day of the period, dictated in or not.
    return stats.totalWords <= 0 && stats.sessions <= 0
        && std::ranges::all_of(
            stats.chart, [](const ChartPoint& point) { return point.words <= 0 && point.sessions <= 0; });
}

QString pointLabel(const ChartPoint& point)
{
    if (point.date) {
        const auto day = QDate::fromString(*point.date, "yyyy-MM-dd");
        return day.isValid() ? QLocale().toString(day, "d MMM") : *point.date;
    }
    return point.hour.value_or(QString());
}

QVariantList chartPoints(const StatsResponse& stats)
{
    QVariantList points;
    for (const auto& point : stats.chart)
        points << QVariantMap{
            {"label", pointLabel(point)},
            {"wpm", std::max(point.avgWpm, 0)},
            {"words", countText(point.words)},
            {"sessions", countText(point.sessions)},
        };
    return points;
}

qint64 chartScale(const std::vector<ChartPoint>& points)
{
    qint64 fastest = 0;
    for (const auto& point : points)
        fastest = std::max<qint64>(fastest, point.avgWpm);
    // A round figure whose half is round too, close enough above the fastest point that the line fills the chart.
    qint64 step = 1;
    while (true) {
        for (const qint64 tenths : {10, 12, 16, 20, 30, 40, 50, 60, 80})
            if (tenths * step >= std::max<qint64>(fastest, 10))
                return tenths * step;
        step *= 10;
    }
}

} // namespace vocto::dashboard
