#include "Vocto/shell/DesktopWindowCapture.h"
#include "VoctoDesktop/x11/X11WindowCapture.h"

#include "ForeignPrograms.h"
#include "VoctoLocal/ocr/WindowOCRService.h"
#include "support/Programs.h"
#include "support/Testing.h"

namespace vocto {
namespace {

const QStringList shownLines{"Please send the quarterly report", "to Olena before Friday noon.", "Дякую за допомогу!"};

/// A terminal that shows the lines above and nothing else, not even a cursor.
class ReadingWindow {
public:
    ReadingWindow()
    {
        const auto command = QString("printf '\\033[?25l%1'; exec sleep 600").arg(shownLines.join("\\n"));
        endWithThisProgram(m_process);
        m_process.start("xterm",
            {"-T", "vocto-reading", "-fa", "DejaVu Sans Mono", "-fs", "13", "-geometry", "60x8", "-e", "sh", "-c",
                command});
        if (!eventually([&] { return runTool("xdotool", {"getwindowfocus", "getwindowname"}) == "vocto-reading"; }))
            throw std::runtime_error("the reading window never got the focus");
    }
    ~ReadingWindow()
    {
        m_process.terminate();
        m_process.waitForFinished();
    }

    QString window() const { return focusedWindow(); }

private:
    QProcess m_process;
};

class X11WindowCaptureOnDesktop : public testing::Test {
protected:
    /// The window manager names the window active a moment after the window takes the focus.
    std::optional<QImage> awaitActiveWindow() const
    {
        std::optional<QImage> image;
        if (!eventually([&] { return (image = capture.captureActiveWindow()).has_value(); }))
            ADD_FAILURE() << "no window became active";
        return image;
    }

    x11::Connection connection;
    X11WindowCapture capture{connection};
};

TEST_F(X11WindowCaptureOnDesktop, aWindowsTextIsRead)
{
    const ReadingWindow reading;
    const DesktopWindowCapture desktop(connection);
    WindowOCRService service(&desktop);
    std::optional<QString> text;
    // The terminal draws its text a moment after it takes the focus.
    const bool read = eventually([&] {
        text = await(service.captureFrontmostWindowText());
        return text == shownLines.join('\n');
    });
    EXPECT_TRUE(read) << text.value_or("(nothing)").toStdString();
}

TEST_F(X11WindowCaptureOnDesktop, takesTheActiveWindowAloneAtItsSize)
{
    const ReadingWindow reading;
    const auto image = awaitActiveWindow();
    ASSERT_TRUE(image);
    const auto size = runTool("xdotool", {"getwindowgeometry", "--shell", reading.window()});
    EXPECT_THAT(size, HasText(QString("WIDTH=%1\n").arg(image->width())));
    EXPECT_THAT(size, HasText(QString("HEIGHT=%1\n").arg(image->height())));
}

TEST_F(X11WindowCaptureOnDesktop, givesNothingWhenTheActiveWindowIsNotOnScreen)
{
    const ReadingWindow reading;
    ASSERT_TRUE(awaitActiveWindow());
    runTool("xdotool", {"windowminimize", reading.window()});
    // The window manager hides the window in its own time.
    EXPECT_TRUE(eventually([&] { return !capture.captureActiveWindow(); }));
}

} // namespace
} // namespace vocto
