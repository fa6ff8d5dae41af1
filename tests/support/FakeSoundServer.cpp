#include "support/FakeSoundServer.h"

#include "VoctoKit/service/VoctoError.h"

#include <cmath>
#include <numbers>
#include <thread>

namespace vocto {

class FakeSoundServer::Stream final : public CaptureStream {
public:
    explicit Stream(std::shared_ptr<Capture> capture)
        : m_capture(std::move(capture))
    {
    }
    ~Stream() override { m_capture->ended = true; }

    SampleFormat format() const override { return m_capture->format; }
    bool setPaused(bool paused) override
    {
        m_capture->paused = paused;
        return true;
    }

private:
    std::shared_ptr<Capture> m_capture;
};

Task<std::unique_ptr<CaptureStream>> FakeSoundServer::startCapture(
    std::optional<QString> deviceID, CaptureHandlers handlers)
{
    auto failure = primaryFailure;
    if (!failure && deviceID && !devices.contains(*deviceID))
        failure = std::make_exception_ptr(VoctoError::microphoneNotFound());
    return start({Path::primary, deviceID, format, std::move(handlers)}, failure);
}

Task<std::unique_ptr<CaptureStream>> FakeSoundServer::startFallbackCapture(CaptureHandlers handlers)
{
    return start({Path::fallback, std::nullopt, {16000, 1}, std::move(handlers)}, fallbackFailure);
}

Task<std::unique_ptr<CaptureStream>> FakeSoundServer::start(Capture capture, std::exception_ptr failure)
{
    if (holdStarts) {
        const Promise<> held;
        m_held.push_back(held);
        co_await held.task();
    }
    if (failure)
        std::rethrow_exception(failure);
    auto running = std::make_shared<Capture>(std::move(capture));
    m_captures.push_back(running);
    co_return std::make_unique<Stream>(running);
}

bool FakeSoundServer::setOutputVolume(float level)
{
    if (!volume)
        return false;
    volume = level;
    volumesSet.push_back(level);
    return true;
}

void FakeSoundServer::finishStarting()
{
    for (const auto& held : std::exchange(m_held, {}))
        held.resolve();
}

void FakeSoundServer::speak(const std::vector<float>& samples)
{
    const auto* running = capture();
    if (!running || running->ended || running->paused)
        return;
    const auto block = std::size_t(running->format.rate / 100) * std::size_t(running->format.channels);
    std::thread server([&] {
        for (std::size_t offset = 0; offset < samples.size(); offset += block)
            running->handlers.samples(
                running->format, std::span(samples).subspan(offset, std::min(block, samples.size() - offset)));
    });
    server.join();
}

void FakeSoundServer::speakTone(double seconds, float amplitude)
{
    if (const auto* running = capture())
        speak(toneSamples(running->format, seconds, amplitude));
}

void FakeSoundServer::unplug(const QString& reason)
{
    const auto* running = capture();
    if (!running || running->ended)
        return;
    std::thread server([&] { running->handlers.failed(reason); });
    server.join();
}

std::vector<float> toneSamples(SampleFormat format, double seconds, float amplitude, double frequency)
{
    const auto frames = std::size_t(std::lround(seconds * format.rate));
    std::vector<float> samples;
    samples.reserve(frames * std::size_t(format.channels));
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const auto value = amplitude * std::sin(2 * std::numbers::pi * frequency * double(frame) / format.rate);
        samples.insert(samples.end(), std::size_t(format.channels), float(value));
    }
    return samples;
}

} // namespace vocto
