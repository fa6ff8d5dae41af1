#pragma once

#include "stats/Dictations.h"

#include <QJsonObject>

namespace vocto::local {

/// Sums of a group of dictations.
class Tally {
public:
    void add(const Dictation& dictation);

    qint64 words() const { return m_words; }
    qint64 sessions() const { return m_sessions; }
    /// Over the whole time spoken, rounded; 0 without any.
    qint64 averageWpm() const;
    /// The fastest single dictation, rounded.
    qint64 bestWpm() const { return m_bestWpm; }

private:
    qint64 m_words = 0;
    qint64 m_sessions = 0;
    qint64 m_durationMs = 0;
    qint64 m_wordsTimed = 0;
    qint64 m_bestWpm = 0;
};

/// One point of a chart, under "date" or "hour" as `labelKey` says.
QJsonObject chartPoint(const QString& labelKey, const QString& label, const Tally& tally);

/// Days in a row with at least one dictation, ending today or, before the first of today, yesterday.
qint64 streakOf(const std::vector<QDate>& activeDays, const QDate& today);

} // namespace vocto::local
