#pragma once

#include <functional>

class QWindow;

namespace vocto {

/// Runs the action once, when the window is next exposed: on screen, and held by the window manager, which
/// takes no request for a window before that.
void whenExposed(QWindow& window, std::function<void()> action);

} // namespace vocto
