#pragma once

#include "VoctoKit/service/StatsRecords.h"

#include <QVariantList>

// What the dashboard draws of a statistics answer. The service's figures are drawn as they are where they make
// sense, and brought into range where they do not: a count below zero reads as zero, a fraction stays within 0 and 1.
namespace vocto::dashboard {

/// A count of the service, with the locale's digit groups; below zero, 0.
QString countText(qint64 count);
/// A fraction of the service within 0 and 1; anything that is no number counts as 0.
double fraction(double value);

/// The period's totals, each a map with "label", "value" and "symbol", in the order the page shows them.
QVariantList totals(const StatsResponse& stats);
/// Whether the period has nothing to show: no dictation in it, whatever points its chart has.
bool isEmpty(const StatsResponse& stats);

/// What the chart shows under a point: its day in the locale's short form, else its hour as sent, else its text.
QString pointLabel(const ChartPoint& point);
/// The chart's points, each a map with "label", "wpm", "words" and "sessions".
QVariantList chartPoints(const StatsResponse& stats);
/// The top of the chart's scale: a round figure at or above the fastest point, at least 10.
qint64 chartScale(const std::vector<ChartPoint>& points);

} // namespace vocto::dashboard
