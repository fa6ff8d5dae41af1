#pragma once

#include "VoctoKit/service/StatsRecords.h"

#include <QDate>
#include <QVariantList>

namespace vocto {

/// The heat map's cells: one column a week, one row a weekday, from the first day of the month eleven months back
/// to today. Each day's shade is one of four steps of its words against the busiest day; a day without words has
/// none.
struct HeatMapGrid {
    static constexpr int shades = 4;

    /// Each a map with "column", "row", "shade" (0 to 4), "words" (a count) and "day" (its date in words).
    QVariantList cells;
    /// Each a map with "column" and "text": the month that starts in that column.
    QVariantList months;
    int columns = 0;
    /// The names of the rows' weekdays, every other one left empty so that they do not crowd.
    QStringList weekdays;

    /// Days of the answer that are not in the form "yyyy-MM-dd", or lie outside the months shown, are left out.
    /// Words below zero count as none; a day that comes twice counts its words together.
    static HeatMapGrid of(const std::vector<HeatmapDay>& days, QDate today, Qt::DayOfWeek firstDayOfWeek);
};

} // namespace vocto
