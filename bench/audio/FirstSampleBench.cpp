#include "VoctoDesktop/pulse/PulseCaptureStream.h"
#include "VoctoDesktop/pulse/PulseSoundServer.h"
#include "VoctoKit/audio/AudioRecorder.h"
#include "support/Bench.h"

#include <pulse/simple.h>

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

/// The same for the plainest client of the sound server, in this process: a blocking connection and record stream
/// of the default source in the same format and fragment size, until its first read returns.
std::optional<double> plainClientStart()
{
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, 48000, 2};
    const auto maximum = std::uint32_t(-1);
    const auto fragment =
        std::uint32_t(pa_usec_to_bytes(std::chrono::microseconds(PulseCaptureStream::latency).count(), &spec));
    const pa_buffer_attr buffer{maximum, maximum, maximum, maximum, fragment};
    const auto requested = Clock::now();
    int error = 0;
    auto* const client =
        pa_simple_new(nullptr, "bench", PA_STREAM_RECORD, nullptr, "first sample", &spec, nullptr, &buffer, &error);
    if (!client)
        return std::nullopt;
    std::vector<char> frame(pa_frame_size(&spec)); // returns as soon as the first fragment has come
    const bool arrived = pa_simple_read(client, frame.data(), frame.size(), &error) == 0;
    const auto at = Clock::now();
    pa_simple_free(client);
    return arrived ? std::optional(milliseconds(at - requested)) : std::nullopt;
}

void firstCapturedSample(benchmark::State& state)
{
    std::vector<double> ours;
    std::vector<double> warm;
    std::vector<double> plain;
    PulseSoundServer connected;
    for (auto _ : state) {
        // Taken in turns, so that all see the same machine.
        for (int round = 0; round < 15; ++round) {
            PulseSoundServer fresh;
            const auto recorder = recorderStart(fresh);
            const auto again = recorderStart(connected);
            const auto client = plainClientStart();
            if (!recorder || !again || !client) {
                state.SkipWithError("no samples came from the sound server");
                return;
            }
            ours.push_back(*recorder);
            warm.push_back(*again);
            plain.push_back(*client);
        }
    }
    bench::report(state, "capture.first_sample", bench::median(ours), "ms");
    bench::report(state, "capture.first_sample_connected", bench::median(warm), "ms");
    bench::report(state, "capture.first_sample_plain_client", bench::median(plain), "ms");
    bench::report(state, "capture.first_sample_fragment", double(PulseCaptureStream::latency.count()), "ms");
    bench::report(state, "capture.first_sample_ratio", bench::median(ours) / bench::median(plain), "x");
}
BENCHMARK(firstCapturedSample)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vocto
