#pragma once

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

namespace vocto {

class MainWindow;

/// Vocto's place in the panel. Some trays show an icon only with a menu, or deliver no click, so it has a small
/// one; without any tray, the main window opens instead.
class TrayIcon final : public QObject {
    Q_OBJECT

public:
    explicit TrayIcon(MainWindow& mainWindow);

    bool isShown() const { return m_icon.isVisible(); }

private:
    MainWindow& m_mainWindow;
    QMenu m_menu;
    QSystemTrayIcon m_icon;
};

} // namespace vocto
