#include "VoctoKit/account/PendingSessionStat.h"

#include <QTimeZone>

namespace vocto {

namespace {

const QDateTime referenceDate(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());

} // namespace

PendingSessionStat json::Codec<PendingSessionStat>::read(const QJsonValue& value)
{
    const auto object = fromValue<QJsonObject>(value);
    const auto seconds = required<double>(object, "recordedAt");
    return {
        .clientId = required<QUuid>(object, "clientId"),
        .wordCount = required<int>(object, "wordCount"),
        .durationMs = required<int>(object, "durationMs"),
        .recordedAt = referenceDate.addMSecs(qRound64(seconds * 1000)),
        .metadata = optional<LocalSessionMetadata>(object, "metadata"),
    };
}

QJsonValue json::Codec<PendingSessionStat>::write(const PendingSessionStat& stat)
{
    QJsonObject object{
        {"clientId", toValue(stat.clientId)},
        {"wordCount", stat.wordCount},
        {"durationMs", stat.durationMs},
        {"recordedAt", double(referenceDate.msecsTo(stat.recordedAt)) / 1000},
    };
    if (stat.metadata)
        object.insert("metadata", toValue(*stat.metadata));
    return object;
}

} // namespace vocto
