#pragma once

#include "VoctoKit/base/Json.h"

namespace vocto {

/// What one one-shot transcription over the web socket asks for. Values go out as they are.
struct TranscribeSettings {
    /// Language codes, as the caller gives them.
    QStringList languages;
    QString mainLanguage;
    QString tone;
    bool translate = false;
    QString targetLanguage;
    /// The user's dictionary terms, as hints for recognition.
    QStringList dictionary;
    qint64 recordingDurationMs = 0;
};

/// What one streamed transcription asks for.
struct StreamStartSettings {
    /// Chosen by the caller, new for each dictation.
    QString sessionID;
    QStringList languages;
    QString mainLanguage;
    QString tone;
    bool translate = false;
    QString targetLanguage;
    QStringList dictionary;
};

// The frames that the service sends. Every text frame is a JSON object with a "type".

struct WSMessage {
    QString type;

    static constexpr auto jsonFields() { return std::tuple{json::Field{"type", &WSMessage::type}}; }
};

struct WSAuthOKMessage {
    QString type;
    std::optional<QString> updateVersion;
    std::optional<QString> updateURL;
    std::optional<bool> streamingUploadEnabled;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"type", &WSAuthOKMessage::type},
            json::Field{"update_version", &WSAuthOKMessage::updateVersion},
            json::Field{"update_url", &WSAuthOKMessage::updateURL},
            json::Field{"streaming_upload_enabled", &WSAuthOKMessage::streamingUploadEnabled},
        };
    }
};

struct WSErrorMessage {
    QString type;
    std::optional<QString> code;
    QString message;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"type", &WSErrorMessage::type},
            json::Field{"code", &WSErrorMessage::code},
            json::Field{"message", &WSErrorMessage::message},
        };
    }
};

struct WSFormatDelta {
    QString type;
    QString text;

    static constexpr auto jsonFields()
    {
        return std::tuple{json::Field{"type", &WSFormatDelta::type}, json::Field{"text", &WSFormatDelta::text}};
    }
};

// The frames that the client sends.

QJsonObject authMessage(
    const QString& token, const QString& platform, const QString& appVersion, const QString& connectReason);
QJsonObject transcribeStartMessage(const StreamStartSettings& settings);
QJsonObject audioEndMessage(const QString& sessionID, qint64 durationMs);
QJsonObject transcribeMessage(const TranscribeSettings& settings);

} // namespace vocto
