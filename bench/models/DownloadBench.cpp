#include "VoctoKit/data/Preferences.h"
#include "VoctoLocal/models/ModelManager.h"
#include "support/Bench.h"
#include "support/ScriptedHub.h"
#include "support/TinyLanguageModel.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

namespace vocto {
namespace {

constexpr qint64 megabyte = 1024 * 1024;
constexpr int tickMilliseconds = 5;

/// The longest time the main thread's event loop went without turning, beyond the timer's own period.
class StallWatch {
public:
    StallWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(tickMilliseconds);
        QObject::connect(&m_timer, &QTimer::timeout,
            [this] { m_longest = std::max(m_longest, m_sinceTick.restart() - tickMilliseconds); });
        m_sinceTick.start();
        m_timer.start();
    }

    double longestMilliseconds() const { return static_cast<double>(m_longest); }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
};

qint64 downloadBytes()
{
    bool valid = false;
    const auto megabytes = qEnvironmentVariableIntValue("VOCTO_BENCH_DOWNLOAD_MB", &valid);
    return (valid && megabytes > 0 ? megabytes : 1024) * megabyte;
}

/// A large model from a hub on loopback: memory must not grow with the file, and the main thread must keep turning.
void largeDownload(benchmark::State& state)
{
    const auto size = downloadBytes();
    for ([[maybe_unused]] auto _ : state) {
        const QTemporaryDir folder;
        Preferences preferences(folder.filePath("preferences.json"));
        ScriptedHub hub;
        hub.serve("/warm-up.gguf", ScriptedHub::File::generated(tinyLanguageModelHead(), megabyte));
        hub.serve("/model.gguf", ScriptedHub::File::generated(tinyLanguageModelHead(), size));
        const CleanupModelInfo warmUp{"warm-up", "Warm-up", megabyte, {}, hub.url("/warm-up.gguf"), false};
        const CleanupModelInfo model{"model", "Model", size, {}, hub.url("/model.gguf"), false};
        ModelManager store(preferences, {{warmUp, model}, {}, hub.origin()}, folder.filePath("Vocto"));

        // The network stack's own first allocations are no growth of the download.
        auto first = store.downloadCleanupModel(warmUp);
        bench::turnUntil([&] { return first.isReady(); });
        bench::resetPeakMemory();
        const auto before = bench::residentMemory();

        QElapsedTimer elapsed;
        elapsed.start();
        const StallWatch watch;
        auto download = store.downloadCleanupModel(model);
        if (!bench::turnUntil([&] { return download.isReady(); }, std::chrono::seconds(600))
            || !store.isCleanupModelDownloaded("model")) {
            state.SkipWithError("the download did not finish");
            return;
        }
        const auto seconds = static_cast<double>(elapsed.elapsed()) / 1000.0;

        bench::report(state, "download.memory_growth", (bench::peakMemory() - before) / megabyte, "MB");
        bench::report(state, "download.main_thread_longest_stall", watch.longestMilliseconds(), "ms");
        bench::report(state, "download.throughput", static_cast<double>(size) / megabyte / seconds, "MB/s");
        bench::report(state, "download.size", static_cast<double>(size) / megabyte, "MB");
    }
}
BENCHMARK(largeDownload)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vocto
