#pragma once

#include "VoctoKit/base/Json.h"
#include "VoctoKit/service/SnakeCase.h"

namespace vocto {

/// One dictation's statistic, as pushed. Dates go out in UTC to the whole second.
struct SessionStatPayload {
    /// The queued statistic's identifier, upper case.
    QString clientId;
    int wordCount = 0;
    int durationMs = 0;
    QDateTime recordedAt;
    std::optional<QString> provider;
    std::optional<QString> speechModel;
    std::optional<QString> cleanupModel;
    std::optional<int> transcriptionMs;
    std::optional<int> cleanupMs;
    std::optional<QString> detectedLanguage;
    std::optional<QString> tone;

    bool operator==(const SessionStatPayload&) const = default;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"client_id", &SessionStatPayload::clientId},
            json::Field{"word_count", &SessionStatPayload::wordCount},
            json::Field{"duration_ms", &SessionStatPayload::durationMs},
            json::Field{"recorded_at", &SessionStatPayload::recordedAt},
            json::Field{"provider", &SessionStatPayload::provider},
            json::Field{"speech_model", &SessionStatPayload::speechModel},
            json::Field{"cleanup_model", &SessionStatPayload::cleanupModel},
            json::Field{"transcription_ms", &SessionStatPayload::transcriptionMs},
            json::Field{"cleanup_ms", &SessionStatPayload::cleanupMs},
            json::Field{"detected_language", &SessionStatPayload::detectedLanguage},
            json::Field{"tone", &SessionStatPayload::tone},
        };
    }
};

// The statistics and heat-map answers are read after their keys are turned from snake case into lower camel case
// (see `fromSnakeCase`), so these records name the camel-case keys.

struct ChartPoint {
    /// "yyyy-MM-dd" as the dashboard reads it; other text is shown as it is.
    std::optional<QString> date;
    std::optional<QString> hour;
    int words = 0;
    int avgWpm = 0;
    int sessions = 0;

    bool operator==(const ChartPoint&) const = default;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"date", &ChartPoint::date},
            json::Field{"hour", &ChartPoint::hour},
            json::Field{"words", &ChartPoint::words},
            json::Field{"avgWpm", &ChartPoint::avgWpm},
            json::Field{"sessions", &ChartPoint::sessions},
        };
    }
};

struct StatsResponse {
    QString period;
    int totalWords = 0;
    int avgWpm = 0;
    int bestWpm = 0;
    int sessions = 0;
    int streak = 0;
    std::vector<ChartPoint> chart;
    /// The gamification summary with its keys already in lower camel case, for the account code's own records to
    /// read; absent when the service sent none.
    std::optional<QJsonObject> gamification;

    bool operator==(const StatsResponse&) const = default;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"period", &StatsResponse::period},
            json::Field{"totalWords", &StatsResponse::totalWords},
            json::Field{"avgWpm", &StatsResponse::avgWpm},
            json::Field{"bestWpm", &StatsResponse::bestWpm},
            json::Field{"sessions", &StatsResponse::sessions},
            json::Field{"streak", &StatsResponse::streak},
            json::Field{"chart", &StatsResponse::chart},
            json::Field{"gamification", &StatsResponse::gamification},
        };
    }
};

struct HeatmapDay {
    QString date;
    qint64 words = 0;
    qint64 sessions = 0;

    bool operator==(const HeatmapDay&) const = default;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"date", &HeatmapDay::date},
            json::Field{"words", &HeatmapDay::words},
            json::Field{"sessions", &HeatmapDay::sessions},
        };
    }
};

struct HeatmapResponse {
    std::vector<HeatmapDay> days;

    bool operator==(const HeatmapResponse&) const = default;

    static constexpr auto jsonFields() { return std::tuple{json::Field{"days", &HeatmapResponse::days}}; }
};

} // namespace vocto
