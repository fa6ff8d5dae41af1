#pragma once

#include "VoctoKit/base/Clock.h"
#include "VoctoKit/data/Database.h"

#include <QJsonObject>
#include <QTimeZone>

namespace vocto::local {

class Router;

/// One finished dictation, as far as the figures need it.
struct Dictation {
    QDateTime recordedAt;
    qint64 words = 0;
    qint64 durationMs = 0;
};

/// The statistics records that clients push, each kept once however often it arrives, and the figures computed from
/// them. Days and hours are those of `zone`, the zone of the person at this computer.
class Dictations {
public:
    static constexpr qsizetype largestBatch = 1000;

    Dictations(Database& database, const Clock& clock, const QTimeZone& zone = QTimeZone::systemTimeZone());

    /// {"sessions": [...]}; all of the batch or none of it.
    void record(const QJsonObject& body);
    /// Totals and the chart of "day", "week" or "month".
    QJsonObject figures(const QString& period) const;
    /// Words and dictations of each active day over the last `months`.
    QJsonObject heatmap(int months) const;

    void addRoutes(Router& router);

private:
    std::vector<Dictation> since(const QDateTime& start) const;
    qint64 streak(const QDate& today) const;
    QDate today() const;

    Database& m_database;
    const Clock& m_clock;
    QTimeZone m_zone;
};

} // namespace vocto::local
