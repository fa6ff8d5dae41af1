#include "VoctoKit/service/SocketMessages.h"

namespace vocto {

QJsonObject authMessage(
    const QString& token, const QString& platform, const QString& appVersion, const QString& connectReason)
{
    QJsonObject message{{"type", "auth"}, {"token", token}, {"connect_reason", connectReason}};
    if (!platform.isEmpty())
        message.insert("platform", platform);
    if (!appVersion.isEmpty())
        message.insert("app_version", appVersion);
    return message;
}

QJsonObject transcribeStartMessage(const StreamStartSettings& settings)
{
    // The format of the recorder's stream, not values read from the audio.
    return {
        {"type", "transcribe_start"},
        {"session_id", settings.sessionID},
        {"audio_format", "aac"},
        {"sample_rate", 16000},
        {"channels", 1},
        {"bitrate", 64000},
        {"languages", QJsonArray::fromStringList(settings.languages)},
        {"main_language", settings.mainLanguage},
        {"tone", settings.tone},
        {"translate", settings.translate},
        {"target_language", settings.targetLanguage},
        {"dictionary", QJsonArray::fromStringList(settings.dictionary)},
    };
}

QJsonObject audioEndMessage(const QString& sessionID, qint64 durationMs)
{
    return {{"type", "audio_end"}, {"session_id", sessionID}, {"recording_duration_ms", durationMs}};
}

QJsonObject transcribeMessage(const TranscribeSettings& settings)
{
    return {
        {"type", "transcribe"},
        {"languages", QJsonArray::fromStringList(settings.languages)},
        {"main_language", settings.mainLanguage},
        {"tone", settings.tone},
        {"translate", settings.translate},
        {"target_language", settings.targetLanguage},
        {"dictionary", QJsonArray::fromStringList(settings.dictionary)},
        {"recording_duration_ms", settings.recordingDurationMs},
        {"audio_format", "m4a"},
    };
}

} // namespace vocto
