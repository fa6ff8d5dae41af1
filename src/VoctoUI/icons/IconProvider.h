#pragma once

#include <QQuickImageProvider>

namespace vocto::ui {

/// Draws the interface's symbols in a colour: "image://icon/house?color=#a44a26". The symbols are embedded at build
/// time; an unknown one draws nothing and says so in the log.
class IconProvider final : public QQuickImageProvider {
public:
    static constexpr auto name = "icon";

    IconProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    /// Whether the symbol can be drawn.
    static bool knows(const QString& symbol);
};

} // namespace vocto::ui
