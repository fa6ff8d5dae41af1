#include "VoctoKit/audio/AudioRecorder.h"
#include "support/Bench.h"

#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>

namespace vocto {
namespace {

using namespace std::chrono_literals;

constexpr SampleFormat microphone{48000, 2};

/// A microphone that speaks a tone for a given time, many times faster than real time, so that half an hour takes
/// seconds and still reaches the recorder in small blocks, as a real one does.
class ToneServer final : public SoundServer {
public:
    explicit ToneServer(std::chrono::seconds length)
        : m_length(length)
    {
    }

    Task<std::unique_ptr<CaptureStream>> startCapture(std::optional<QString>, CaptureHandlers handlers) override
    {
        co_return std::make_unique<Stream>(m_length, std::move(handlers), m_done);
    }
    Task<std::unique_ptr<CaptureStream>> startFallbackCapture(CaptureHandlers) override
    {
        throw std::logic_error("no fallback here");
    }
    std::optional<float> outputVolume() override { return std::nullopt; }
    bool setOutputVolume(float) override { return false; }

    bool isDone() const { return m_done; }

private:
    class Stream final : public CaptureStream {
    public:
        Stream(std::chrono::seconds length, CaptureHandlers handlers, std::atomic<bool>& done)
            : m_speaker([length, handlers = std::move(handlers), &done, this] {
                speak(length, handlers);
                done = true;
            })
        {
        }
        ~Stream() override
        {
            m_stopping = true;
            m_speaker.join();
        }

        SampleFormat format() const override { return microphone; }
        bool setPaused(bool) override { return false; }

    private:
        void speak(std::chrono::seconds length, const CaptureHandlers& handlers)
        {
            constexpr auto blocksPerSecond = 100;
            constexpr auto frames = microphone.rate / blocksPerSecond;
            constexpr auto speedUp = 50;
            std::vector<float> block(std::size_t(frames * microphone.channels));
            for (std::int64_t index = 0; index < length.count() * blocksPerSecond && !m_stopping; ++index) {
                for (int frame = 0; frame < frames; ++frame) {
                    const auto time = double(index * frames + frame) / microphone.rate;
                    const auto value = float(0.1 * std::sin(2 * std::numbers::pi * 220 * time));
                    std::fill_n(block.begin() + frame * microphone.channels, microphone.channels, value);
                }
                handlers.samples(microphone, block);
                std::this_thread::sleep_for(std::chrono::microseconds(1000000 / blocksPerSecond / speedUp));
            }
        }

        std::atomic<bool> m_stopping = false;
        std::thread m_speaker;
    };

    std::chrono::seconds m_length;
    std::atomic<bool> m_done = false;
};

void longRecording(benchmark::State& state)
{
    for (auto _ : state) {
        ToneServer server(31min);
        SystemClock clock;
        AudioRecorder recorder(server, clock);
        std::atomic<qint64> streamed = 0;
        recorder.onAudioChunk = [&](const QByteArray& chunk) { streamed += chunk.size(); };

        bench::resetPeakMemory();
        const auto before = bench::residentMemory();
        auto start = recorder.startRecording(std::nullopt);
        bench::turnUntil([&] { return start.isReady(); });
        bench::turnUntil([&] { return server.isDone(); }, 10min);
        const auto stopping = std::chrono::steady_clock::now();
        const auto recording = recorder.stopRecording();
        const auto stopped = std::chrono::steady_clock::now();
        const auto added = bench::peakMemory() - before;

        if (!recording) {
            state.SkipWithError("the recording was not written");
            return;
        }
        constexpr double megabyte = 1024 * 1024;
        bench::report(state, "recording.31min_added_memory", added / megabyte, "MB");
        bench::report(state, "recording.31min_file", double(recording->size()) / megabyte, "MB");
        bench::report(state, "recording.31min_stream", double(streamed) / megabyte, "MB");
        bench::report(
            state, "recording.31min_stop", std::chrono::duration<double, std::milli>(stopped - stopping).count(), "ms");
    }
}
BENCHMARK(longRecording)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vocto
