#pragma once

#include "Vocto/pages/menubar/MenuBarModel.h"
#include "Vocto/shell/QmlWindow.h"

namespace vocto {

/// The popup that drops from the tray icon, next to it.
class MenuBarWindow final {
public:
    using MakeModel = std::function<std::unique_ptr<MenuBarModel>()>;

    explicit MenuBarWindow(MakeModel makeModel);

    bool isOpen() const { return m_window.isOpen(); }
    QQuickWindow* window() const { return m_window.window(); }

    /// Opens it next to that area of the screen (the tray icon's), or closes it when it is open.
    void toggle(QRect anchor);
    void close() { m_window.close(); }

private:
    void place(QRect anchor);

    MakeModel m_makeModel;
    QmlWindow m_window;
};

} // namespace vocto
