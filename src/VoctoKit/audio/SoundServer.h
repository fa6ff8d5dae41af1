#pragma once

#include "VoctoKit/base/Async.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace vocto {

/// Interleaved 32-bit float samples.
struct SampleFormat {
    int rate = 0;
    int channels = 0;

    bool operator==(const SampleFormat&) const = default;
};

/// What a capture calls, on the sound server's own thread. Each handler hands its data on and returns at once.
struct CaptureHandlers {
    std::function<void(SampleFormat format, std::span<const float> samples)> samples;
    /// At most once, when the device went away or the server failed; no samples follow.
    std::function<void(QString reason)> failed;
};

/// A running capture. Destroying it ends the capture; once the destructor has returned, no handler runs any more.
class CaptureStream {
public:
    virtual ~CaptureStream() = default;

    virtual SampleFormat format() const = 0;
    /// False when the sound server refused.
    virtual bool setPaused(bool paused) = 0;
};

/// The desktop's sound server, as the recorder needs it. Failures are `VoctoError`s.
class SoundServer {
public:
    virtual ~SoundServer() = default;

    /// Captures the source with that identifier, or the default source, at the source's own rate and channels.
    /// The handlers may run before the task ends. Fails with `microphoneNotFound` for an unknown identifier.
    virtual Task<std::unique_ptr<CaptureStream>> startCapture(
        std::optional<QString> deviceID, CaptureHandlers handlers) = 0;
    /// The plain way, for when `startCapture` fails: blocking reads of the default source at 16 kHz, mono.
    virtual Task<std::unique_ptr<CaptureStream>> startFallbackCapture(CaptureHandlers handlers) = 0;

    /// The default output's volume from 0 to 1, or none when there is no output to be had.
    virtual std::optional<float> outputVolume() = 0;
    /// False when there is no default output or the server refused.
    virtual bool setOutputVolume(float volume) = 0;
};

} // namespace vocto
