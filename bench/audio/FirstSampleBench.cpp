#include "VoctoDesktop/pulse/PulseCaptureStream.h"
#include "VoctoDesktop/pulse/PulseSoundServer.h"
#include "VoctoKit/audio/AudioRecorder.h"
#include "support/Bench.h"

#include <QProcess>

#include <atomic>

namespace vocto {
namespace {

using Clock = std::chrono::steady_clock;

/// The real sound server, noting when the first samples reach the recorder.
class Stopwatch final : public SoundServer {
public:
    explicit Stopwatch(SoundServer& server)
        : m_server(server)
    {
    }

    Task<std::unique_ptr<CaptureStream>> startCapture(
        std::optional<QString> deviceID, CaptureHandlers handlers) override
    {
        handlers.samples = [this, samples = std::move(handlers.samples)](
                               SampleFormat format, std::span<const float> block) {
            if (m_firstSample.load() == Clock::time_point{})
                m_firstSample = Clock::now();
            samples(format, block);
        };
        return m_server.startCapture(std::move(deviceID), std::move(handlers));
    }
    Task<std::unique_ptr<CaptureStream>> startFallbackCapture(CaptureHandlers handlers) override
    {
        return m_server.startFallbackCapture(std::move(handlers));
    }
    std::optional<float> outputVolume() override { return m_server.outputVolume(); }
    bool setOutputVolume(float volume) override { return m_server.setOutputVolume(volume); }

    std::optional<Clock::time_point> firstSample() const
    {
        const auto at = m_firstSample.load();
        return at == Clock::time_point{} ? std::nullopt : std::optional(at);
    }

private:
    SoundServer& m_server;
    std::atomic<Clock::time_point> m_firstSample{};
};

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

/// From the request to the first samples. A new server object connects anew, as for the first dictation; a kept one
/// has its connection already, as for every later one.
std::optional<double> recorderStart(PulseSoundServer& pulse)
{
    Stopwatch server(pulse);
    SystemClock clock;
    AudioRecorder recorder(server, clock);
    const auto requested = Clock::now();
    auto start = recorder.startRecording(std::nullopt);
    const bool arrived = bench::turnUntil([&] { return server.firstSample().has_value(); }, std::chrono::seconds(5));
    bench::turnUntil([&] { return start.isReady(); });
    recorder.stopRecording();
    return arrived ? std::optional(milliseconds(*server.firstSample() - requested)) : std::nullopt;
}

/// The same for the sound server's own recording tool, at the same latency and in the source's own format.
std::optional<double> toolStart()
{
    QProcess tool;
    const auto requested = Clock::now();
    tool.start("parec",
        {"--raw", "--fix-format", "--fix-rate", "--fix-channels",
            QString("--latency-msec=%1").arg(PulseCaptureStream::latency.count())});
    const bool arrived = tool.waitForReadyRead(5000);
    const auto at = Clock::now();
    tool.kill();
    tool.waitForFinished();
    return arrived ? std::optional(milliseconds(at - requested)) : std::nullopt;
}

void firstCapturedSample(benchmark::State& state)
{
    std::vector<double> ours;
    std::vector<double> warm;
    std::vector<double> tools;
    PulseSoundServer connected;
    for (auto _ : state) {
        // Taken in turns, so that all see the same machine.
        for (int round = 0; round < 15; ++round) {
            PulseSoundServer fresh;
            const auto recorder = recorderStart(fresh);
            const auto again = recorderStart(connected);
            const auto tool = toolStart();
            if (!recorder || !again || !tool) {
                state.SkipWithError("no samples came from the sound server");
                return;
            }
            ours.push_back(*recorder);
            warm.push_back(*again);
            tools.push_back(*tool);
        }
    }
    bench::report(state, "capture.first_sample", bench::median(ours), "ms");
    bench::report(state, "capture.first_sample_connected", bench::median(warm), "ms");
    bench::report(state, "capture.first_sample_parec", bench::median(tools), "ms");
    bench::report(state, "capture.first_sample_ratio", bench::median(ours) / bench::median(tools), "x");
}
BENCHMARK(firstCapturedSample)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vocto
