#pragma once

#include "VoctoDesktop/x11/X11WindowCapture.h"
#include "VoctoLocal/ocr/WindowCapture.h"

namespace vocto {

/// The X server's picture of the active window, for the on-device window text. The desktop layer knows nothing of
/// the models, so the program joins the two here.
class DesktopWindowCapture final : public WindowCapture {
public:
    explicit DesktopWindowCapture(const x11::Connection& connection)
        : m_capture(connection)
    {
    }

    std::optional<QImage> captureActiveWindow() const override { return m_capture.captureActiveWindow(); }

private:
    X11WindowCapture m_capture;
};

} // namespace vocto
