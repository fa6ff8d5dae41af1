#pragma once

#include "VoctoKit/data/Language.h"

#include <QDateTime>
#include <QUuid>

/// The persisted records. They are plain values, so a record is its own snapshot.
namespace vocto {

/// One finished dictation.
struct Transcription {
    QUuid id = QUuid::createUuid();
    QString rawText;
    QString formattedText;
    std::optional<QString> translatedText;
    Language sourceLanguage = Language::automatic;
    bool wasTranslated = false;
    QDateTime createdAt = QDateTime::currentDateTimeUtc();
    std::optional<double> recordingDuration; ///< seconds

    bool operator==(const Transcription&) const = default;
};

/// A vocabulary hint, or with a replacement a replacement rule.
struct DictionaryEntry {
    QUuid id = QUuid::createUuid();
    QString text;
    std::optional<QString> replacement;
    QDateTime createdAt = QDateTime::currentDateTimeUtc();

    bool operator==(const DictionaryEntry&) const = default;
};

/// A block of text that takes the place of its spoken name. A local-only one never leaves the machine.
struct Snippet {
    QUuid id = QUuid::createUuid();
    QString name;
    QString content;
    bool localOnly = false;
    QDateTime createdAt = QDateTime::currentDateTimeUtc();

    bool operator==(const Snippet&) const = default;
};

} // namespace vocto
