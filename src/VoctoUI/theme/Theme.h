#pragma once

#include "VoctoUI/theme/DesktopColorScheme.h"

#include <QColor>
#include <QObject>
#include <QtQmlIntegration>

namespace vocto::ui {

/// The named colours for QML, in the scheme that the desktop asks for: `Theme.accent`, `Theme.textPrimary`, ...
class Theme final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool dark READ isDark NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor onAccent READ onAccent NOTIFY changed)
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(QColor border READ border NOTIFY changed)
    Q_PROPERTY(QColor cardBackground READ cardBackground NOTIFY changed)
    Q_PROPERTY(QColor semanticError READ semanticError NOTIFY changed)
    Q_PROPERTY(QColor semanticSuccess READ semanticSuccess NOTIFY changed)
    Q_PROPERTY(QColor semanticWarning READ semanticWarning NOTIFY changed)
    Q_PROPERTY(QColor sidebarBackground READ sidebarBackground NOTIFY changed)
    Q_PROPERTY(QColor surface READ surface NOTIFY changed)
    Q_PROPERTY(QColor surfaceTintedStart READ surfaceTintedStart NOTIFY changed)
    Q_PROPERTY(QColor surfaceTintedEnd READ surfaceTintedEnd NOTIFY changed)
    Q_PROPERTY(QColor textPrimary READ textPrimary NOTIFY changed)
    Q_PROPERTY(QColor textSecondary READ textSecondary NOTIFY changed)
    Q_PROPERTY(QColor focus READ focus NOTIFY changed)
    Q_PROPERTY(QColor control READ control NOTIFY changed)
    Q_PROPERTY(QColor dim READ dim NOTIFY changed)

public:
    Theme();

    bool isDark() const { return m_desktop.scheme() == ColorScheme::dark; }
    const Palette& palette() const { return Palette::of(m_desktop.scheme()); }

    QColor accent() const { return palette().accent; }
    QColor onAccent() const { return palette().onAccent; }
    QColor background() const { return palette().background; }
    QColor border() const { return palette().border; }
    QColor cardBackground() const { return palette().cardBackground; }
    QColor semanticError() const { return palette().semanticError; }
    QColor semanticSuccess() const { return palette().semanticSuccess; }
    QColor semanticWarning() const { return palette().semanticWarning; }
    QColor sidebarBackground() const { return palette().sidebarBackground; }
    QColor surface() const { return palette().surface; }
    QColor surfaceTintedStart() const { return palette().surfaceTintedStart; }
    QColor surfaceTintedEnd() const { return palette().surfaceTintedEnd; }
    QColor textPrimary() const { return palette().textPrimary; }
    QColor textSecondary() const { return palette().textSecondary; }
    QColor focus() const { return palette().focus; }
    QColor control() const { return palette().control; }
    QColor dim() const { return palette().dim; }

Q_SIGNALS:
    void changed();

private:
    DesktopColorScheme m_desktop;
};

} // namespace vocto::ui
