#include "Vocto/shell/TrayIcon.h"

#include "Vocto/shell/MainWindow.h"

#include "VoctoKit/base/Log.h"

#include <QApplication>

namespace vocto {

namespace {
const Logger logger("app");
}

TrayIcon::TrayIcon(MainWindow& mainWindow)
    : m_mainWindow(mainWindow)
    , m_icon(QIcon(":/qt/qml/Vocto/App/resources/vocto.svg"))
{
    m_menu.addAction(tr("Open Vocto"), &m_mainWindow, &MainWindow::show);
    m_menu.addSeparator();
    m_menu.addAction(tr("Quit"), qApp, &QApplication::quit);
    m_icon.setContextMenu(&m_menu);
    m_icon.setToolTip("Vocto");
    connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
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
