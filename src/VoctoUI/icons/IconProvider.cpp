#include "VoctoUI/icons/IconProvider.h"

#include "VoctoKit/base/Log.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrlQuery>

namespace vocto::ui {

namespace {

const Logger logger("ui");
constexpr int defaultSize = 16;

QString pathOf(const QString& symbol)
{
    return ":/icons/" + symbol + ".svg";
}

} // namespace

IconProvider::IconProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

bool IconProvider::knows(const QString& symbol)
{
    return QFile::exists(pathOf(symbol));
}

QImage IconProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    const auto symbol = id.section('?', 0, 0);
    const QColor color(QUrlQuery(id.section('?', 1)).queryItemValue("color"));
    const QSize extent(requestedSize.width() > 0 ? requestedSize.width() : defaultSize,
        requestedSize.height() > 0 ? requestedSize.height() : defaultSize);
    if (size)
        *size = extent;

    QImage image(extent, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(pathOf(symbol));
    if (!renderer.isValid()) {
        logger.warning("There is no symbol named {}", symbol);
        return image;
    }
    QPainter painter(&image);
    renderer.render(&painter);
    // The symbols are drawn in black: keep their shape, take the colour asked for.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color.isValid() ? color : QColor(Qt::black));
    return image;
}

} // namespace vocto::ui
