#pragma once

#include "VoctoUI/theme/Palette.h"

#include <QDBusVariant>
#include <QObject>

#include <optional>

namespace vocto::ui {

/// Whether the desktop asks for light or dark windows: the settings portal's "color-scheme" when a portal runs,
/// else a GTK theme variant named in GTK_THEME ("Adwaita:dark"), else light. Follows the portal's changes.
class DesktopColorScheme final : public QObject {
    Q_OBJECT

public:
    DesktopColorScheme();

    ColorScheme scheme() const { return m_scheme; }

Q_SIGNALS:
    void schemeChanged();

private Q_SLOTS:
    void portalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void askPortal();
    void apply(const QVariant& portalValue);
    void setScheme(ColorScheme scheme);

    ColorScheme m_scheme;
};

/// The scheme that GTK_THEME names, when it names one.
std::optional<ColorScheme> schemeOfGtkTheme(const QString& theme);

} // namespace vocto::ui
