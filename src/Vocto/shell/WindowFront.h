#pragma once

#include <QWindow>

#include <functional>

namespace vocto::front {

/// The main window among these: the one named "main", else the first titled "Vocto".
QWindow* mainWindow(const QWindowList& windows);

/// Raises the window and asks for the focus, now when it is on screen, else as soon as the window manager has mapped
/// it: a raise before that is lost, and the window would open behind the program in front.
void bringForward(QWindow& window);

/// Vocto started again while it runs: the windows the user can see come forward, the main window taking the focus
/// when it is among them; with none on screen, `openMainWindow` opens it.
void reopen(const QWindowList& windows, const std::function<void()>& openMainWindow);

} // namespace vocto::front
