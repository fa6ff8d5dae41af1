#include "Vocto/shell/MenuBarWindow.h"

#include "Vocto/shell/WindowFront.h"

#include <QGuiApplication>
#include <QScreen>

namespace vocto {

namespace {
constexpr int gap = 4;
}

MenuBarWindow::MenuBarWindow(MakeModel makeModel)
    : m_makeModel(std::move(makeModel))
{
}

void MenuBarWindow::toggle(QRect anchor)
{
    if (m_window.isOpen()) {
        m_window.close();
        return;
    }
    if (!m_window.open("pages/menubar/MenuBarView.qml", m_makeModel()))
        return;
    place(anchor);
    m_window.window()->show();
    front::bringForward(*m_window.window());
}

void MenuBarWindow::place(QRect anchor)
{
    auto* window = m_window.window();
    const auto* screen = anchor.isValid() ? QGuiApplication::screenAt(anchor.center()) : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const auto area = screen->availableGeometry();
    if (!anchor.isValid())
        anchor = QRect(area.topRight(), QSize(1, 1));
    // Below an icon in a top panel, above one in a bottom panel.
    const bool below = anchor.center().y() < area.center().y();
    // An open list makes room away from the panel.
    window->setProperty("growsUpward", !below);
    const int y = below ? anchor.bottom() + gap : anchor.top() - gap - window->height();
    const int x = anchor.center().x() - window->width() / 2;
    window->setPosition(
        std::clamp(x, area.left() + gap, std::max(area.left() + gap, area.right() - gap - window->width())),
        std::clamp(y, area.top() + gap, std::max(area.top() + gap, area.bottom() - gap - window->height())));
}

} // namespace vocto
