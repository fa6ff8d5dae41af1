#include "Vocto/shell/WindowFront.h"

#include <QEvent>
#include <QPointer>

namespace vocto::front {

namespace {

/// Waits for the window's first exposure, brings it forward then, and goes.
class OnFirstExposure final : public QObject {
public:
    explicit OnFirstExposure(QWindow& window)
        : QObject(&window)
        , m_window(window)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && m_window.isExposed()) {
            m_window.removeEventFilter(this);
            // After the event: the window is not quite on screen while it handles its first exposure.
            QMetaObject::invokeMethod(
                &m_window,
                [window = QPointer(&m_window)] {
                    if (window)
                        bringForward(*window);
                },
                Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

private:
    QWindow& m_window;
};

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
        new OnFirstExposure(window);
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
