#include "Vocto/shell/TrayIcon.h"

#include "Vocto/shell/MainWindow.h"
#include "Vocto/shell/MenuBarWindow.h"

#include "VoctoDesktop/x11/X11TrayColors.h"
#include "VoctoKit/base/Log.h"
#include "VoctoUI/icons/IconProvider.h"

#include <QApplication>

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
}

} // namespace vocto

namespace vocto {

void TrayIcon::showState(VoctoState state)
{
    static constexpr QSize size{64, 64};
    const auto* symbol = state == VoctoState::recording ? "mic.fill"
        : state == VoctoState::processing               ? "ellipsis.circle"
                                                        : "mic";
    // The icon sits on the panel, whose colours are not the window's: drawn in the colour that the tray asks for,
    // or else in tones that read on a dark panel and a light one alike (at least 3:1 on black and on white).
    static const auto panelInk = x11::trayIconColor();
    const auto color =
        state == VoctoState::idle ? panelInk.value_or(QColor(0x8C, 0x8C, 0x8C)) : QColor(0xD9, 0x6A, 0x3B);
    ui::IconProvider icons;
    const auto image = icons.requestImage(
        QString("%1?color=%2").arg(symbol, QString::fromLatin1(QUrl::toPercentEncoding(color.name()))), nullptr, size);
    m_icon.setIcon(QIcon(QPixmap::fromImage(image)));
    m_icon.setToolTip(state == VoctoState::recording ? tr("Vocto: recording")
            : state == VoctoState::processing        ? tr("Vocto: processing")
                                                     : "Vocto");
}

} // namespace vocto
