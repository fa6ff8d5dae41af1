#pragma once

#include "VoctoDesktop/KeyboardOutput.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace vocto {

/// Which window has the focus, learnt from the compositor where the keyboard itself cannot tell.
class WindowFocus {
public:
    virtual ~WindowFocus() = default;
    /// The window that has the focus now, its program's process in the upper half; none where the compositor did not
    /// say.
    virtual std::optional<std::uint64_t> focusedWindow() const = 0;
};

/// `keyboard`, naming the focused window as `focus` tells it.
std::unique_ptr<KeyboardOutput> followingFocus(
    std::unique_ptr<KeyboardOutput> keyboard, std::unique_ptr<WindowFocus> focus);

} // namespace vocto
