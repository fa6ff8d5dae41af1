#pragma once

#include "VoctoKit/base/Files.h"

#include <QFileInfo>

namespace vocto::StorageLocation {

inline constexpr auto directoryName = "Vocto";
inline constexpr auto storeFileName = "Vocto.store";

/// The folder of the store, the device identifier and the downloaded models.
inline QString directory(const QString& base = files::dataHome())
{
    return base + '/' + directoryName;
}

inline QString storeURL(const QString& base)
{
    return directory(base) + '/' + storeFileName;
}

inline void ensureParentDirectory(const QString& file)
{
    files::createDirectory(QFileInfo(file).absolutePath());
}

} // namespace vocto::StorageLocation
