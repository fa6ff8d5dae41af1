#pragma once

#include "VoctoKit/data/Language.h"

#include <QStringList>

#include <optional>

namespace vocto {

/// What a cleanup may use besides the text itself.
struct CleanupContext {
    /// The text of the window in front when the recording started.
    std::optional<QString> ocrText;
    /// The user's vocabulary: dictionary entries without a replacement.
    QStringList dictionaryHints;
    Language language = Language::ukrainian;
    /// A tone identifier; none means "none".
    std::optional<QString> tone;

    bool operator==(const CleanupContext&) const = default;
};

/// What a transcription backend hands back.
struct TranscriptionResult {
    QString rawText;
    /// The backend's own formatting of `rawText`, or `rawText` itself when it formats nothing.
    QString formattedText;
    /// 0 when the backend has no such figure.
    qint64 latencyMs = 0;
    std::optional<QString> detectedLanguage;

    bool operator==(const TranscriptionResult&) const = default;
};

} // namespace vocto
