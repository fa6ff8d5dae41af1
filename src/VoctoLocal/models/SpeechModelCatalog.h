#pragma once

#include "VoctoLocal/models/ModelRecords.h"

#include <QStringList>

#include <vector>

namespace vocto {

/// Where a catalog model's one ggml file is published on the model hub.
struct SpeechModelDownload {
    QString repository;
    QString fileName;

    /// `<hub>/<repository>/resolve/main/<file>`
    QUrl url(const QUrl& hub) const;
};

/// The speech models that can be downloaded. The list is built in: nothing is fetched to make it.
namespace SpeechModelCatalog {

/// In the order of the models page.
QStringList modelIds();
std::vector<SpeechModelInfo> fetchModels();

/// Whether a download of one of the catalog's models shows in these progress keys.
bool isAnyDownloading(const QStringList& progressKeys);

/// Any id outside the catalog and its variants keeps itself as its name, and gets an empty description.
QString displayName(const QString& id);
QString modelDescription(const QString& id);
/// The bytes really downloaded for a catalog model; for another id, a guess from the size or model family it names.
std::optional<qint64> estimatedSize(const QString& id);
bool isMultilingual(const QString& id);
/// The id and the other id the same model may have been downloaded under.
QStringList idVariants(const QString& id);
/// None for an id outside the catalog.
std::optional<SpeechModelDownload> download(const QString& id);

} // namespace SpeechModelCatalog

} // namespace vocto
