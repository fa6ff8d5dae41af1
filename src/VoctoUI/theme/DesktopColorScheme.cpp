#include "VoctoUI/theme/DesktopColorScheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace vocto::ui {

namespace {

constexpr auto portalService = "org.freedesktop.portal.Desktop";
constexpr auto portalPath = "/org/freedesktop/portal/desktop";
constexpr auto settingsInterface = "org.freedesktop.portal.Settings";
constexpr auto appearance = "org.freedesktop.appearance";
constexpr auto colorSchemeKey = "color-scheme";

/// The portal wraps the value in one or two variants, depending on its version.
QVariant unwrap(QVariant value)
{
    while (value.canConvert<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

std::optional<ColorScheme> schemeOfGtkTheme(const QString& theme)
{
    if (theme.isEmpty())
        return std::nullopt;
    return theme.endsWith(":dark", Qt::CaseInsensitive) || theme.endsWith("-dark", Qt::CaseInsensitive)
        ? ColorScheme::dark
        : ColorScheme::light;
}

DesktopColorScheme::DesktopColorScheme()
    : m_scheme(schemeOfGtkTheme(qEnvironmentVariable("GTK_THEME")).value_or(ColorScheme::light))
{
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    bus.connect(portalService, portalPath, settingsInterface, "SettingChanged", this,
        SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
    askPortal();
}

void DesktopColorScheme::askPortal()
{
    auto call = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, "Read");
    call << QString(appearance) << QString(colorSchemeKey);
    // Asked without waiting, so that a slow or absent portal never holds up the first frame.
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        const QDBusPendingReply<QVariant> reply = *watcher;
        if (!reply.isError())
            apply(reply.value());
        watcher->deleteLater();
    });
}

void DesktopColorScheme::portalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    if (group == appearance && key == colorSchemeKey)
        apply(value.variant());
}

void DesktopColorScheme::apply(const QVariant& portalValue)
{
    // 1 asks for dark windows, 2 for light ones, 0 states no preference.
    switch (unwrap(portalValue).toUInt()) {
    case 1:
        setScheme(ColorScheme::dark);
        break;
    case 2:
        setScheme(ColorScheme::light);
        break;
    default:
        break;
    }
}

void DesktopColorScheme::setScheme(ColorScheme scheme)
{
    if (scheme == m_scheme)
        return;
    m_scheme = scheme;
    Q_EMIT schemeChanged();
}

} // namespace vocto::ui
