#include "VoctoDesktop/WindowExposure.h"

#include <QEvent>
#include <QWindow>

namespace vocto {

namespace {

/// Belongs to the window, and goes with it or after the action has run.
class OnExposure final : public QObject {
public:
    OnExposure(QWindow& window, std::function<void()> action)
        : QObject(&window)
        , m_window(window)
        , m_action(std::move(action))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && m_window.isExposed()) {
            m_window.removeEventFilter(this);
            m_action();
            deleteLater();
        }
        return false;
    }

private:
    QWindow& m_window;
    std::function<void()> m_action;
};

} // namespace

void whenExposed(QWindow& window, std::function<void()> action)
{
    new OnExposure(window, std::move(action));
}

} // namespace vocto
