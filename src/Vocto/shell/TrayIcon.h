#pragma once

#include "VoctoKit/dictation/VoctoEngine.h"

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>

namespace vocto {

class MainWindow;
class MenuBarWindow;

/// Vocto's place in the panel. A click opens the popup; some trays show an icon only with a menu, or deliver no
/// click, so it has a small one too. Without any tray, the main window opens instead.
class TrayIcon final : public QObject {
    Q_OBJECT

public:
    TrayIcon(MainWindow& mainWindow, MenuBarWindow& popup);

    bool isShown() const { return m_icon.isVisible(); }
    /// Where the icon is on the screen; empty when the tray does not say.
    QRect geometry() const { return m_icon.geometry(); }
    /// The icon tells what the engine is doing.
    void showState(VoctoState state);

Q_SIGNALS:
    void checkForUpdatesRequested();

private:
    /// What the panel looks like behind the icon, when the tray has said where the icon is.
    std::optional<QColor> panelBehindIcon() const;

    MainWindow& m_mainWindow;
    MenuBarWindow& m_popup;
    QMenu m_menu;
    QSystemTrayIcon m_icon;
    VoctoState m_state = VoctoState::idle;
    /// Until the tray has placed the icon, which it does a moment after it is shown.
    QTimer m_placed;
};

} // namespace vocto
