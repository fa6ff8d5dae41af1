#include "ScreenText.h"

#include "Desktop.h"
#include "VoctoLocal/ocr/TextRecognition.h"

#include <QImage>
#include <QProcess>

namespace vocto::e2e {

QString textShownIn(const QString& title)
{
    const auto window = windowsNamed(title).value(0);
    if (window == 0)
        return {};
    QProcess capture;
    capture.start("import", {"-window", QString::number(window), "png:-"});
    if (!capture.waitForFinished(30000) || capture.exitCode() != 0)
        return {};
    const auto picture = QImage::fromData(capture.readAllStandardOutput(), "PNG");
    return picture.isNull() ? QString() : recognizeText(picture).value_or(QString());
}

} // namespace vocto::e2e
