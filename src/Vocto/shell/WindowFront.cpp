#include "Vocto/shell/WindowFront.h"

#include "VoctoDesktop/WindowExposure.h"

#include <QPointer>

namespace vocto::front {

namespace {

/// Windows that the user can see and type in; the overlay shows but never takes the focus.
bool isOnScreen(const QWindow& window)
{
    return window.isVisible() && !window.flags().testFlag(Qt::WindowDoesNotAcceptFocus) && window.type() != Qt::ToolTip
        && window.type() != Qt::Popup;
}

} // namespace

QWindow* mainWindow(const QWindowList& windows)
{
    for (auto* window : windows) {
        if (window->objectName() == "main")
            return window;
    }
    for (auto* window : windows) {
        if (window->title() == "Vocto")
            return window;
    }
    return nullptr;
}

void bringForward(QWindow& window)
{
    if (!window.isExposed()) {
        whenExposed(window, [window = QPointer(&window)] {
            // After the event: the window is not quite on screen while it handles its first exposure.
            QMetaObject::invokeMethod(
                window,
                [window] {
                    if (window)
                        bringForward(*window);
                },
                Qt::QueuedConnection);
        });
        return;
    }
    window.raise();
    window.requestActivate();
}

void reopen(const QWindowList& windows, const std::function<void()>& openMainWindow)
{
    QWindowList onScreen;
    for (auto* window : windows) {
        if (isOnScreen(*window))
            onScreen << window;
    }
    if (onScreen.isEmpty()) {
        openMainWindow();
        return;
    }
    auto* focused = mainWindow(onScreen);
    if (!focused)
        focused = onScreen.front();
    for (auto* window : onScreen) {
        if (window != focused)
            window->raise();
    }
    bringForward(*focused);
}

} // namespace vocto::front
