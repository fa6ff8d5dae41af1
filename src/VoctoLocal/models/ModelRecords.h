#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace vocto {

/// A downloadable speech model, as its row on the models page shows it.
struct SpeechModelInfo {
    QString id;
    QString name;
    std::optional<qint64> sizeBytes;
    bool isMultilingual = true;
    QString description;

    /// "138 MB", "1.4 GB", or "Unknown size".
    QString sizeText() const;
    bool operator==(const SpeechModelInfo&) const = default;
};

/// A downloadable cleanup language model: one GGUF file named by its id.
struct CleanupModelInfo {
    QString id;
    QString name;
    qint64 sizeBytes = 0;
    QString description;
    QUrl downloadURL;
    bool supportsTones = false;

    QString sizeText() const;
    bool operator==(const CleanupModelInfo&) const = default;
};

/// Binary megabytes below 1024 of them, else gigabytes with one decimal; never localised.
QString modelSizeText(qint64 bytes);

} // namespace vocto
