#include "Vocto/pages/dashboard/HeatMapGrid.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>
#include <map>

namespace vocto {

namespace {

std::map<QDate, qint64> wordsByDay(const std::vector<HeatmapDay>& days, QDate first, QDate last)
{
    std::map<QDate, qint64> words;
    for (const auto& day : days) {
        const auto date = QDate::fromString(day.date, "yyyy-MM-dd");
        if (date.isValid() && date >= first && date <= last && day.words > 0)
            words[date] += day.words;
    }
    return words;
}

int shadeOf(qint64 words, qint64 busiest)
{
    if (words <= 0 || busiest <= 0)
        return 0;
    const auto step = static_cast<int>(std::ceil(HeatMapGrid::shades * static_cast<double>(words) / busiest));
    return std::clamp(step, 1, HeatMapGrid::shades);
}

} // namespace

HeatMapGrid HeatMapGrid::of(const std::vector<HeatmapDay>& days, QDate today, Qt::DayOfWeek firstDayOfWeek)
{
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-11);
    const auto words = wordsByDay(days, first, today);
    qint64 busiest = 0;
    for (const auto& [day, count] : words)
        busiest = std::max(busiest, count);

    // The grid starts on the week's first day, so that each row is one weekday.
    const int lead = (first.dayOfWeek() - firstDayOfWeek + 7) % 7;
    const QDate start = first.addDays(-lead);
    const QLocale locale;
    HeatMapGrid grid;
    for (int row = 0; row < 7; ++row)
        grid.weekdays << (row % 2 == 0 && row < 6
                ? locale.standaloneDayName((firstDayOfWeek + row - 1) % 7 + 1, QLocale::ShortFormat)
                : QString());
    for (QDate day = first; day <= today; day = day.addDays(1)) {
        const auto offset = start.daysTo(day);
        const int column = static_cast<int>(offset / 7);
        const auto found = words.find(day);
        const qint64 count = found == words.end() ? 0 : found->second;
        grid.cells << QVariantMap{
            {"column", column},
            {"row", static_cast<int>(offset % 7)},
            {"shade", shadeOf(count, busiest)},
            {"words", locale.toString(count)},
            {"day", locale.toString(day, QLocale::LongFormat)},
        };
        if (day.day() == 1)
            grid.months << QVariantMap{
                {"column", column}, {"text", locale.standaloneMonthName(day.month(), QLocale::ShortFormat)}};
        grid.columns = column + 1;
    }
    return grid;
}

} // namespace vocto
