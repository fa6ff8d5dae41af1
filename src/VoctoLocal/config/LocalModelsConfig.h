#pragma once

#include "VoctoKit/base/Json.h"

#include <QMap>
#include <QStringList>

namespace vocto {

/// The on-device models' one configuration document: the cleanup's prompts, word lists and thresholds, the tone
/// prompts for rewriting on this machine, the speech decoder's options and the tags stripped from model replies.
/// The service serves it; every key is required except "tone_prompts".
struct LocalModelsConfig {
    struct CleanupConfig {
        QString systemPrompt;
        /// Tone id to its prompt. A served document without any takes the built-in ones as a whole.
        QMap<QString, QString> tonePrompts;
        qint64 minWords = 0;
        double wordDropThreshold = 0;
        qint64 maxContextTokens = 0;
        QStringList fillerWords;

        bool operator==(const CleanupConfig&) const = default;
    };

    struct WhisperConfig {
        QString task;
        double temperature = 0;
        bool autoDetectFallback = false;

        bool operator==(const WhisperConfig&) const = default;
        static constexpr auto jsonFields()
        {
            return std::tuple{json::Field{"task", &WhisperConfig::task},
                json::Field{"temperature", &WhisperConfig::temperature},
                json::Field{"auto_detect_fallback", &WhisperConfig::autoDetectFallback}};
        }
    };

    struct SanitizeConfig {
        QStringList stripTags;

        bool operator==(const SanitizeConfig&) const = default;
        static constexpr auto jsonFields() { return std::tuple{json::Field{"strip_tags", &SanitizeConfig::stripTags}}; }
    };

    qint64 version = 0;
    CleanupConfig cleanup;
    WhisperConfig whisper;
    SanitizeConfig sanitize;

    /// The document built into the program, for the first launch and whenever nothing better has been served.
    static const LocalModelsConfig& embeddedDefaults();

    bool operator==(const LocalModelsConfig&) const = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{json::Field{"version", &LocalModelsConfig::version},
            json::Field{"cleanup", &LocalModelsConfig::cleanup}, json::Field{"whisper", &LocalModelsConfig::whisper},
            json::Field{"sanitize", &LocalModelsConfig::sanitize}};
    }
};

} // namespace vocto

namespace vocto::json {

/// By hand for the one optional key, whose absence, null or empty object means the built-in tone prompts.
template <>
struct Codec<LocalModelsConfig::CleanupConfig> {
    static LocalModelsConfig::CleanupConfig read(const QJsonValue& value);
    static QJsonValue write(const LocalModelsConfig::CleanupConfig& config);
};

} // namespace vocto::json
