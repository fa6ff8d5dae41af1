#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQmlIntegration>

namespace vocto::ui {

/// A band of cross-stitch: rhombus motifs in two threads, repeated across the width, the way a border is stitched on
/// linen. Each stitch is a real cross of two diagonal threads in its cell.
class EmbroideryPattern : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool compact READ isCompact WRITE setCompact NOTIFY compactChanged)
    Q_PROPERTY(QColor thread READ thread WRITE setThread NOTIFY threadChanged)
    Q_PROPERTY(QColor accentThread READ accentThread WRITE setAccentThread NOTIFY threadChanged)

public:
    explicit EmbroideryPattern(QQuickItem* parent = nullptr);

    bool isCompact() const { return m_compact; }
    void setCompact(bool compact);
    QColor thread() const { return m_thread; }
    void setThread(const QColor& color);
    QColor accentThread() const { return m_accentThread; }
    void setAccentThread(const QColor& color);

    /// The height of the band for one cell size.
    static int rowCount();

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void compactChanged();
    void threadChanged();

private:
    int cellSize() const { return m_compact ? 3 : 4; }
    void updateImplicitSize();

    bool m_compact = false;
    QColor m_thread = Qt::black;
    QColor m_accentThread = Qt::red;
};

} // namespace vocto::ui
