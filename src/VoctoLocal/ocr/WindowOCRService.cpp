#include "VoctoLocal/ocr/WindowOCRService.h"

#include "VoctoKit/base/Log.h"
#include "VoctoLocal/ocr/TextRecognition.h"
#include "VoctoLocal/ocr/WindowCapture.h"

namespace vocto {
namespace {
const Logger logger("ocr");
}

WindowOCRService::WindowOCRService(const WindowCapture* windows)
    : m_windows(windows)
{
    m_worker.enqueue(limitRecognitionToOneThread);
}

Task<std::optional<QString>> WindowOCRService::captureFrontmostWindowText()
{
    co_return co_await m_worker.run([this] { return readFrontmostWindow(); });
}

std::optional<QString> WindowOCRService::readFrontmostWindow() const
{
    const auto image = captureFrontmostWindow();
    if (!image) {
        logger.debug("No frontmost window captured");
        return std::nullopt;
    }
    try {
        auto text = recognizeText(*image);
        if (text)
            logger.debug("Read {} characters of the window in front: {}", text->size(), Private{*text});
        return text;
    } catch (const std::exception& error) {
        logger.error("OCR failed: {}", error);
        return std::nullopt;
    }
}

std::optional<QImage> WindowOCRService::captureFrontmostWindow() const
{
    if (!m_windows)
        return std::nullopt;
    try {
        return m_windows->captureActiveWindow();
    } catch (const std::exception& error) {
        logger.error("Window capture failed: {}", error);
        return std::nullopt;
    }
}

} // namespace vocto
