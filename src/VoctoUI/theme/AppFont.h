#pragma once

#include <QFont>
#include <QObject>
#include <QtQmlIntegration>

namespace vocto::ui {

/// The fonts of the interface: Plus Jakarta Sans where it is installed, else Inter, which covers Cyrillic too.
/// Sizes are in device-independent pixels.
class AppFont final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QFont body READ body CONSTANT)
    Q_PROPERTY(QFont bodyMedium READ bodyMedium CONSTANT)
    Q_PROPERTY(QFont callout READ callout CONSTANT)
    Q_PROPERTY(QFont caption READ caption CONSTANT)
    Q_PROPERTY(QFont headline READ headline CONSTANT)
    Q_PROPERTY(QFont title READ title CONSTANT)
    Q_PROPERTY(QFont title2 READ title2 CONSTANT)

public:
    static QFont body() { return font(14, QFont::Normal); }
    static QFont bodyMedium() { return font(14, QFont::Medium); }
    static QFont callout() { return font(13, QFont::Normal); }
    static QFont caption() { return font(11, QFont::Normal); }
    static QFont headline() { return font(17, QFont::DemiBold); }
    static QFont title() { return font(28, QFont::Bold); }
    static QFont title2() { return font(20, QFont::DemiBold); }
    /// The interface's face at another size, for the few texts that have one of their own.
    Q_INVOKABLE static QFont sized(int pixelSize, QFont::Weight weight = QFont::Normal)
    {
        return font(pixelSize, weight);
    }

private:
    static QFont font(int pixelSize, QFont::Weight weight);
};

} // namespace vocto::ui
