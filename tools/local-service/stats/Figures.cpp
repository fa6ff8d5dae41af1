#include "stats/Figures.h"

#include <cmath>
#include <set>

namespace vocto::local {

namespace {

constexpr double millisecondsPerMinute = 60'000.0;

qint64 wordsPerMinute(qint64 words, qint64 durationMs)
{
    return durationMs > 0
        ? std::llround(static_cast<double>(words) * millisecondsPerMinute / static_cast<double>(durationMs))
        : 0;
}

} // namespace

void Tally::add(const Dictation& dictation)
{
    m_words += dictation.words;
    ++m_sessions;
    if (dictation.durationMs > 0) {
        m_durationMs += dictation.durationMs;
        m_wordsTimed += dictation.words;
        m_bestWpm = std::max(m_bestWpm, wordsPerMinute(dictation.words, dictation.durationMs));
    }
}

qint64 Tally::averageWpm() const
{
    return wordsPerMinute(m_wordsTimed, m_durationMs);
}

QJsonObject chartPoint(const QString& labelKey, const QString& label, const Tally& tally)
{
    return {
        {labelKey, label}, {"words", tally.words()}, {"avg_wpm", tally.averageWpm()}, {"sessions", tally.sessions()}};
}

qint64 streakOf(const std::vector<QDate>& activeDays, const QDate& today)
{
    const std::set<QDate> days(activeDays.begin(), activeDays.end());
    auto day = days.contains(today) ? today : today.addDays(-1);
    qint64 streak = 0;
    while (days.contains(day)) {
        ++streak;
        day = day.addDays(-1);
    }
    return streak;
}

} // namespace vocto::local
