#include "ScreenText.h"

#include "Desktop.h"
#include "VoctoLocal/ocr/TextRecognition.h"

#include <QImage>
#include <QProcess>

namespace vocto::e2e {

namespace {

QImage pictureOf(qulonglong window)
{
    QProcess capture;
    capture.start("import", {"-window", QString::number(window), "png:-"});
    if (!capture.waitForFinished(30000) || capture.exitCode() != 0)
        return {};
    return QImage::fromData(capture.readAllStandardOutput(), "PNG");
}

} // namespace

QString textOfOverlay()
{
    for (const auto window : windowsNamed("Vocto")) {
        auto picture = pictureOf(window);
        if (picture.isNull() || picture.height() > 48)
            continue;
        // Light letters on the dark capsule, a line high: the recogniser reads dark letters of some size best.
        picture.invertPixels();
        return recognizeText(picture.scaled(picture.size() * 3, Qt::KeepAspectRatio, Qt::SmoothTransformation))
            .value_or(QString());
    }
    return {};
}

QString textShownIn(const QString& title)
{
    const auto window = windowsNamed(title).value(0);
    if (window == 0)
        return {};
    const auto picture = pictureOf(window);
    return picture.isNull() ? QString() : recognizeText(picture).value_or(QString());
}

} // namespace vocto::e2e
