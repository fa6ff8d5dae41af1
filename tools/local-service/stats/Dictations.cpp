#include "stats/Dictations.h"

#include "server/Http.h"
#include "stats/Figures.h"

#include "VoctoKit/base/Json.h"
#include "VoctoKit/service/StatsRecords.h"

#include <QJsonArray>
#include <QTimeZone>

#include <map>

namespace vocto::local {

namespace {

constexpr qsizetype longestText = 200;
/// Faster than anyone speaks, by far: a record beyond it would make every average that holds it absurd.
constexpr qint64 fastestWordsPerMinute = 2000;
constexpr qint64 longestDictationMs = 24LL * 60 * 60 * 1000;

void requireNotNegative(int value, const char* key)
{
    if (value < 0)
        throw ApiError::badRequest(QString("\"%1\" must not be negative.").arg(key));
}

SessionStatPayload readSession(const QJsonValue& value)
{
    const auto session = json::fromValue<SessionStatPayload>(value);
    if (session.clientId.isEmpty() || session.clientId.size() > longestText)
        throw ApiError::badRequest("\"client_id\" must be a text of 1 to 200 characters.");
    requireNotNegative(session.wordCount, "word_count");
    requireNotNegative(session.durationMs, "duration_ms");
    if (session.durationMs > longestDictationMs)
        throw ApiError::badRequest("\"duration_ms\" is longer than a day.");
    if (qint64(session.wordCount) * 60'000 > fastestWordsPerMinute * session.durationMs)
        throw ApiError::badRequest(
            QString("%1 words in %2 ms is faster than anyone speaks.").arg(session.wordCount).arg(session.durationMs));
    for (const auto& text :
        {session.provider, session.speechModel, session.cleanupModel, session.detectedLanguage, session.tone})
        if (text && text->size() > longestText)
            throw ApiError::badRequest(QString("A text is longer than %1 characters.").arg(longestText));
    return session;
}

} // namespace

Dictations::Dictations(Database& database, const Clock& clock, const QTimeZone& zone)
    : m_database(database)
    , m_clock(clock)
    , m_zone(zone)
{
}

void Dictations::record(const QJsonObject& body)
{
    std::vector<SessionStatPayload> sessions;
    try {
        const auto list = json::required<QJsonArray>(body, "sessions");
        if (list.size() > largestBatch)
            throw ApiError(413, "too_many_sessions", QString("Send at most %1 sessions at a time.").arg(largestBatch));
        for (qsizetype index = 0; index < list.size(); ++index) {
            try {
                sessions.push_back(readSession(list[index]));
            } catch (const json::DecodingError& error) {
                throw error.under(QString::number(index)).under("sessions");
            }
        }
    } catch (const json::DecodingError& error) {
        throw ApiError::badRequest(messageOf(error));
    }
    // A client sends a record again when it never saw our answer: its identifier keeps it from counting twice.
    m_database.transaction([&] {
        for (const auto& session : sessions)
            m_database.execute("INSERT OR IGNORE INTO dictations (client_id, word_count, duration_ms, recorded_at, "
                               "provider, speech_model, cleanup_model, transcription_ms, cleanup_ms, "
                               "detected_language, tone) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                session.clientId, session.wordCount, session.durationMs, session.recordedAt, session.provider,
                session.speechModel, session.cleanupModel, session.transcriptionMs, session.cleanupMs,
                session.detectedLanguage, session.tone);
    });
}

QDate Dictations::today() const
{
    return m_clock.now().toTimeZone(m_zone).date();
}

std::vector<Dictation> Dictations::since(const QDateTime& start) const
{
    return m_database.select(
        [](const Statement& row) { return Dictation{row.date(0), row.integer(1), row.integer(2)}; },
        "SELECT recorded_at, word_count, duration_ms FROM dictations WHERE recorded_at >= ? ORDER BY recorded_at",
        start);
}

qint64 Dictations::streak(const QDate& today) const
{
    std::vector<QDate> days;
    for (const auto& dictation : since(QDateTime::fromMSecsSinceEpoch(0, QTimeZone::utc())))
        days.push_back(dictation.recordedAt.toTimeZone(m_zone).date());
    return streakOf(days, today);
}

QJsonObject Dictations::figures(const QString& period) const
{
    const auto day = today();
    const std::map<QString, int> daysOfPeriod{{"day", 1}, {"week", 7}, {"month", 30}};
    const auto found = daysOfPeriod.find(period);
    if (found == daysOfPeriod.end())
        throw ApiError::badRequest("\"period\" must be day, week or month.");
    // "This Month" is the calendar's: from its first day on.
    const auto first = period == "month" ? QDate(day.year(), day.month(), 1) : day.addDays(1 - found->second);
    const bool byHour = period == "day";

    // One point per hour of today so far, or per day of the period.
    std::map<QString, Tally> points;
    const auto now = m_clock.now().toTimeZone(m_zone);
    if (byHour)
        for (int hour = 0; hour <= now.time().hour(); ++hour)
            points[QTime(hour, 0).toString("HH:mm")];
    else
        for (auto date = first; date <= day; date = date.addDays(1))
            points[date.toString(Qt::ISODate)];

    Tally total;
    for (const auto& dictation : since(first.startOfDay(m_zone))) {
        const auto local = dictation.recordedAt.toTimeZone(m_zone);
        const auto label =
            byHour ? QTime(local.time().hour(), 0).toString("HH:mm") : local.date().toString(Qt::ISODate);
        if (const auto point = points.find(label); point != points.end()) {
            point->second.add(dictation);
            total.add(dictation);
        }
    }
    QJsonArray chart;
    for (const auto& [label, tally] : points)
        chart.append(chartPoint(byHour ? "hour" : "date", label, tally));
    return {{"period", period}, {"total_words", total.words()}, {"avg_wpm", total.averageWpm()},
        {"best_wpm", total.bestWpm()}, {"sessions", total.sessions()}, {"streak", streak(day)}, {"chart", chart}};
}

QJsonObject Dictations::heatmap(int months) const
{
    const auto first = today().addMonths(-months).addDays(1);
    std::map<QDate, Tally> days;
    for (const auto& dictation : since(first.startOfDay(m_zone)))
        days[dictation.recordedAt.toTimeZone(m_zone).date()].add(dictation);
    HeatmapResponse answer;
    for (const auto& [date, tally] : days)
        answer.days.push_back(
            {date.toString(Qt::ISODate), static_cast<int>(tally.words()), static_cast<int>(tally.sessions())});
    return json::toValue(answer).toObject();
}

} // namespace vocto::local
