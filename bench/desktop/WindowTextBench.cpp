#include "VoctoDesktop/x11/X11WindowCapture.h"
#include "VoctoLocal/ocr/TextRecognition.h"
#include "support/Bench.h"

#include <QProcess>

#include <thread>

namespace vocto {
namespace {

using Stopwatch = std::chrono::steady_clock;

QString focusedTitle()
{
    QProcess tool;
    tool.start("xdotool", {"getwindowfocus", "getwindowname"});
    tool.waitForFinished();
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

/// A full terminal of prose in front: what the recording-started capture reads while the user speaks.
void windowText(benchmark::State& state, bool oneThread)
{
    QProcess terminal;
    terminal.start("xterm",
        {"-T", "vocto-bench", "-fa", "DejaVu Sans Mono", "-fs", "11", "-geometry", "100x30", "-e", "sh", "-c",
            "sed -n 20,48p /usr/share/common-licenses/GPL-3 | cut -c1-98; exec sleep 600"});
    if (!bench::turnUntil([] { return focusedTitle() == "vocto-bench"; }, std::chrono::seconds(10))) {
        state.SkipWithError("the terminal never got the focus");
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    x11::Connection connection;
    const X11WindowCapture capture(connection);
    std::vector<double> captureTimes;
    std::vector<double> recognitionTimes;
    qsizetype characters = 0;
    for (auto _ : state) {
        // A thread of its own, as the service's worker, so that the limit stays with it.
        std::thread([&] {
            if (oneThread)
                limitRecognitionToOneThread();
            for (int round = 0; round < 5; ++round) {
                const auto start = Stopwatch::now();
                const auto image = capture.captureActiveWindow();
                const auto captured = Stopwatch::now();
                const auto text = image ? recognizeText(*image) : std::nullopt;
                characters = text ? text->size() : 0;
                captureTimes.push_back(std::chrono::duration<double, std::milli>(captured - start).count());
                recognitionTimes.push_back(
                    std::chrono::duration<double, std::milli>(Stopwatch::now() - captured).count());
            }
        }).join();
    }
    terminal.terminate();
    terminal.waitForFinished();
    const std::string name = oneThread ? "ocr.one_thread" : "ocr.all_threads";
    bench::report(state, name + ".capture", bench::median(captureTimes), "ms");
    bench::report(state, name + ".recognition", bench::median(recognitionTimes), "ms");
    bench::report(state, name + ".characters", static_cast<double>(characters), "characters");
}
BENCHMARK_CAPTURE(windowText, oneThread, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(windowText, allThreads, false)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vocto
