#pragma once

#include "VoctoKit/base/Json.h"

#include <QUuid>

namespace vocto {

/// What the engine knows of a dictation made on this machine.
struct LocalSessionMetadata {
    QString provider;
    std::optional<QString> speechModel;
    std::optional<QString> cleanupModel;
    std::optional<int> transcriptionMs;
    std::optional<int> cleanupMs;
    std::optional<QString> detectedLanguage;
    std::optional<QString> tone;

    bool operator==(const LocalSessionMetadata&) const = default;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"provider", &LocalSessionMetadata::provider},
            json::Field{"speechModel", &LocalSessionMetadata::speechModel},
            json::Field{"cleanupModel", &LocalSessionMetadata::cleanupModel},
            json::Field{"transcriptionMs", &LocalSessionMetadata::transcriptionMs},
            json::Field{"cleanupMs", &LocalSessionMetadata::cleanupMs},
            json::Field{"detectedLanguage", &LocalSessionMetadata::detectedLanguage},
            json::Field{"tone", &LocalSessionMetadata::tone},
        };
    }
};

/// The statistic of one dictation, queued until the service has it. The service counts each `clientId` once.
struct PendingSessionStat {
    QUuid clientId;
    int wordCount = 0;
    int durationMs = 0;
    /// When it was queued.
    QDateTime recordedAt;
    std::optional<LocalSessionMetadata> metadata;

    bool operator==(const PendingSessionStat&) const = default;
};

/// The stored form keeps `recordedAt` as seconds since the first moment of 2001 (UTC), which queues written by
/// earlier versions hold.
template <>
struct json::Codec<PendingSessionStat> {
    static PendingSessionStat read(const QJsonValue& value);
    static QJsonValue write(const PendingSessionStat& stat);
};

} // namespace vocto
