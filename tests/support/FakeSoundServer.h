#pragma once

#include "VoctoKit/audio/SoundServer.h"

#include <QStringList>

#include <vector>

namespace vocto {

/// A sound server that the test plays: it says which microphones exist, what fails, and speaks into the running
/// capture from a thread of its own, as the real one does.
class FakeSoundServer final : public SoundServer {
public:
    enum class Path { primary, fallback };

    /// Which capture started, and with what.
    struct Capture {
        Path path;
        std::optional<QString> deviceID;
        SampleFormat format;
        CaptureHandlers handlers;
        bool paused = false;
        bool ended = false;
    };

    QStringList devices{"built-in", "usb-headset"};
    SampleFormat format{48000, 2};
    /// Thrown by the start of that path, when set.
    std::exception_ptr primaryFailure;
    std::exception_ptr fallbackFailure;
    /// Starts wait for `finishStarting` while set.
    bool holdStarts = false;
    /// None: there is no output.
    std::optional<float> volume = 0.8F;
    std::vector<float> volumesSet;

    Task<std::unique_ptr<CaptureStream>> startCapture(
        std::optional<QString> deviceID, CaptureHandlers handlers) override;
    Task<std::unique_ptr<CaptureStream>> startFallbackCapture(CaptureHandlers handlers) override;
    std::optional<float> outputVolume() override { return volume; }
    bool setOutputVolume(float level) override;

    /// Ends the starts that `holdStarts` held.
    void finishStarting();

    /// The latest capture, ended or not.
    const Capture* capture() const { return m_captures.empty() ? nullptr : m_captures.back().get(); }
    std::size_t captureCount() const { return m_captures.size(); }
    bool isCapturing() const { return capture() && !capture()->ended; }

    /// Hands the samples to the running capture, in blocks of 10 ms, from another thread.
    void speak(const std::vector<float>& samples);
    /// A sine of that amplitude, in the running capture's format.
    void speakTone(double seconds, float amplitude);
    void unplug(const QString& reason = "No such entity");

private:
    class Stream;

    Task<std::unique_ptr<CaptureStream>> start(Capture capture, std::exception_ptr failure);

    std::vector<std::shared_ptr<Capture>> m_captures;
    std::vector<Promise<>> m_held;
};

/// Samples of a sine, interleaved over the channels.
std::vector<float> toneSamples(SampleFormat format, double seconds, float amplitude, double frequency = 440);

} // namespace vocto
