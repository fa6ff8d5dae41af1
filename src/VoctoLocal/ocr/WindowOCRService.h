#pragma once

#include "VoctoKit/base/SerialWorker.h"

#include <QImage>
#include <QString>

#include <optional>

namespace vocto {

class WindowCapture;

/// Reads the text that the window in front shows, for the cleanup to use as context. It starts when a recording
/// does, so that it runs while the user speaks. Every failure is logged and ends in no text: nothing is thrown.
class WindowOCRService {
public:
    /// `windows` may be null where there is no desktop to capture: then there is never any text.
    explicit WindowOCRService(const WindowCapture* windows);

    Task<std::optional<QString>> captureFrontmostWindowText();

private:
    /// On the worker: the picture of the window in front, or none.
    std::optional<QImage> captureFrontmostWindow() const;
    std::optional<QString> readFrontmostWindow() const;

    const WindowCapture* m_windows;
    /// Capture and recognition run here, one at a time, on a thread whose OpenMP work stays on that one thread.
    SerialWorker m_worker;
};

} // namespace vocto
