#include "VoctoLocal/models/ModelRecords.h"

#include "VoctoKit/data/ResourceBundle.h"

namespace vocto {

QString modelSizeText(qint64 bytes)
{
    // Written in the interface's language: "1.4 GB", "1,4 ГБ".
    const double megabytes = static_cast<double>(bytes) / 1048576.0;
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    if (megabytes >= 1024.0)
        return ResourceBundle::localized("%1 GB").arg(locale.toString(megabytes / 1024.0, 'f', 1));
    return ResourceBundle::localized("%1 MB").arg(locale.toString(megabytes, 'f', 0));
}

QString SpeechModelInfo::sizeText() const
{
    return sizeBytes ? modelSizeText(*sizeBytes) : ResourceBundle::localized("Unknown size");
}

QString CleanupModelInfo::sizeText() const
{
    return modelSizeText(sizeBytes);
}

} // namespace vocto
