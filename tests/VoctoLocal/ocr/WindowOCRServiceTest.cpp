#include "VoctoLocal/ocr/WindowOCRService.h"
#include "VoctoKit/base/Error.h"
#include "VoctoLocal/ocr/WindowCapture.h"
#include "support/Testing.h"

#include <QFont>
#include <QPainter>

namespace vocto {
namespace {

/// A window in front that shows these lines, black on white, at a screen's usual size.
QImage windowShowing(const QStringList& lines)
{
    QImage image(640, 60 + (28 * lines.size()), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font("DejaVu Sans");
    font.setPixelSize(16);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (qsizetype index = 0; index < lines.size(); ++index)
        painter.drawText(24, 40 + (28 * static_cast<int>(index)), lines[index]);
    return image;
}

/// The desktop as the service sees it: what its window in front shows, or how it fails.
class Desktop final : public WindowCapture {
public:
    std::function<std::optional<QImage>()> front;

    std::optional<QImage> captureActiveWindow() const override { return front(); }
};

TEST(WindowOCRServiceTest, ReadsTheLinesOfTheWindowInFrontInTheirOrder)
{
    Desktop desktop;
    desktop.front = [] {
        return windowShowing({"The quick brown fox jumps", "over the lazy dog", "Привіт, як справи?"});
    };
    WindowOCRService service(&desktop);
    EXPECT_EQ(await(service.captureFrontmostWindowText()),
        "The quick brown fox jumps\nover the lazy dog\nПривіт, як справи?");
}

TEST(WindowOCRServiceTest, AnswersNothingWhenThereIsNoTextToRead)
{
    const std::vector<std::pair<const char*, std::function<std::optional<QImage>()>>> cases{
        {"no window in front", [] { return std::nullopt; }},
        {"a window without text", [] { return windowShowing({}); }},
        {"a window of one pixel", [] { return windowShowing({}).copy(0, 0, 1, 1); }},
        {"the desktop refuses", []() -> std::optional<QImage> { throw Error("Access denied."); }},
    };
    for (const auto& [name, front] : cases) {
        SCOPED_TRACE(name);
        Desktop desktop;
        desktop.front = front;
        WindowOCRService service(&desktop);
        const LogCapture log;
        EXPECT_EQ(await(service.captureFrontmostWindowText()), std::nullopt);
        if (std::string(name) == "the desktop refuses")
            EXPECT_THAT(log.text(), HasText("Window capture failed: Access denied."));
    }
    WindowOCRService withoutDesktop(nullptr);
    EXPECT_EQ(await(withoutDesktop.captureFrontmostWindowText()), std::nullopt);
}

} // namespace
} // namespace vocto
