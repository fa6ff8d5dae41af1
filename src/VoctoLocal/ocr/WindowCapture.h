#pragma once

#include <QImage>

#include <optional>

namespace vocto {

/// The picture of the window that the user works in, as the desktop shows it.
class WindowCapture {
public:
    virtual ~WindowCapture() = default;

    /// The active window alone, at its size on screen; none when no window is active or it is not on screen.
    /// Throws Error when the desktop refuses. Any thread may call it.
    virtual std::optional<QImage> captureActiveWindow() const = 0;
};

} // namespace vocto
