#include "Vocto/shell/TrayIcon.h"

#include "Vocto/shell/MainWindow.h"
#include "Vocto/shell/MenuBarWindow.h"
#include "Vocto/shell/TrayInk.h"

#include "VoctoDesktop/x11/X11TrayColors.h"
#include "VoctoKit/base/Log.h"
#include "VoctoUI/icons/IconProvider.h"

#include <QApplication>
#include <QScreen>

namespace vocto {

namespace {
const Logger logger("app");
}

TrayIcon::TrayIcon(MainWindow& mainWindow, MenuBarWindow& popup)
    : m_mainWindow(mainWindow)
    , m_popup(popup)
    , m_icon(QIcon(":/qt/qml/Vocto/App/resources/vocto.svg"))
{
    m_menu.addAction(tr("Open Vocto"), &m_mainWindow, &MainWindow::show);
    m_menu.addAction(tr("Check for Updates..."), this, &TrayIcon::checkForUpdatesRequested);
    m_menu.addSeparator();
    m_menu.addAction(tr("Quit"), qApp, &QApplication::quit);
    m_icon.setContextMenu(&m_menu);
    m_icon.setToolTip("Vocto");
    connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            m_popup.toggle(m_icon.geometry());
        else if (reason == QSystemTrayIcon::DoubleClick)
            m_mainWindow.show();
    });
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        logger.warning("The desktop has no tray: the window stands in for it");
        m_mainWindow.show();
        return;
    }
    m_icon.show();
    // The icon is drawn again in the panel's colours once the tray says where it put it.
    m_placed.setInterval(250);
    connect(&m_placed, &QTimer::timeout, this, [this, tries = 0]() mutable {
        if (m_icon.geometry().isValid() || ++tries >= 40) {
            m_placed.stop();
            showState(m_state);
        }
    });
    m_placed.start();
}

} // namespace vocto

namespace vocto {

void TrayIcon::showState(VoctoState state)
{
    static constexpr QSize size{64, 64};
    m_state = state;
    const auto* symbol = state == VoctoState::recording ? "mic.fill"
        : state == VoctoState::processing               ? "ellipsis.circle"
                                                        : "mic";
    static const auto announced = x11::trayIconColor();
    const auto color = tray::ink(state, announced, panelBehindIcon());
    ui::IconProvider icons;
    const auto image = icons.requestImage(
        QString("%1?color=%2").arg(symbol, QString::fromLatin1(QUrl::toPercentEncoding(color.name()))), nullptr, size);
    m_icon.setIcon(QIcon(QPixmap::fromImage(image)));
    m_icon.setToolTip(state == VoctoState::recording ? tr("Vocto: recording")
            : state == VoctoState::processing        ? tr("Vocto: processing")
                                                     : "Vocto");
}

std::optional<QColor> TrayIcon::panelBehindIcon() const
{
    // Only a tray that embeds the icon says where it is; one that draws the icon itself keeps that to itself.
    const auto area = m_icon.geometry();
    auto* screen = area.isValid() ? QGuiApplication::screenAt(area.center()) : nullptr;
    if (!screen)
        return std::nullopt;
    const auto place = area.translated(-screen->geometry().topLeft());
    return tray::panelColor(screen->grabWindow(0, place.x(), place.y(), place.width(), place.height()).toImage());
}

} // namespace vocto
