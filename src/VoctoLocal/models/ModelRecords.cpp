#include "VoctoLocal/models/ModelRecords.h"

namespace vocto {

QString modelSizeText(qint64 bytes)
{
    const double megabytes = static_cast<double>(bytes) / 1048576.0;
    if (megabytes >= 1024.0)
        return QString::asprintf("%.1f GB", megabytes / 1024.0);
    return QString::asprintf("%.0f MB", megabytes);
}

QString SpeechModelInfo::sizeText() const
{
    return sizeBytes ? modelSizeText(*sizeBytes) : QStringLiteral("Unknown size");
}

QString CleanupModelInfo::sizeText() const
{
    return modelSizeText(sizeBytes);
}

} // namespace vocto
