#pragma once

#include "VoctoKit/base/Json.h"

namespace vocto {

/// The answer of the HTTPS transcription upload.
struct TranscribeResponse {
    QString text;
    /// The service's name for the provider that made the text.
    QString provider;

    bool operator==(const TranscribeResponse&) const = default;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"text", &TranscribeResponse::text},
            json::Field{"provider", &TranscribeResponse::provider},
        };
    }
};

struct FormatResponse {
    QString text;

    bool operator==(const FormatResponse&) const = default;

    static constexpr auto jsonFields() { return std::tuple{json::Field{"text", &FormatResponse::text}}; }
};

/// A transcription that the web socket delivered, streamed or one-shot.
struct WSTranscribeResult {
    QString type;
    QString text;
    /// The transcript before formatting.
    QString rawText;
    QString provider;
    qint64 latencyMs = 0;

    bool operator==(const WSTranscribeResult&) const = default;

    static constexpr auto jsonFields()
    {
        return std::tuple{
            json::Field{"type", &WSTranscribeResult::type},
            json::Field{"text", &WSTranscribeResult::text},
            json::Field{"provider", &WSTranscribeResult::provider},
            json::Field{"raw_text", &WSTranscribeResult::rawText},
            json::Field{"latency_ms", &WSTranscribeResult::latencyMs},
        };
    }
};

/// A short-lived token for the outside streaming speech service.
struct DeepgramTokenResponse {
    QString token;
    /// Seconds of validity; 300 when the service does not say.
    int expiresIn = 300;

    bool operator==(const DeepgramTokenResponse&) const = default;
};

template <>
struct json::Codec<DeepgramTokenResponse> {
    static DeepgramTokenResponse read(const QJsonValue& value);
    static QJsonValue write(const DeepgramTokenResponse& response);
};

} // namespace vocto
