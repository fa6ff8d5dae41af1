#pragma once

#include "VoctoKit/audio/SoundServer.h"

#include <pulse/simple.h>

#include <atomic>
#include <thread>

namespace vocto {

/// Blocking reads of the default source at 16 kHz, mono, on a thread of its own: the plain way in, for when a
/// stream of the chosen source cannot be had.
class PulseFallbackCapture final : public CaptureStream {
public:
    static constexpr SampleFormat sampleFormat{16000, 1};

    /// Blocks until the server answers; throws a `VoctoError` when it refuses.
    explicit PulseFallbackCapture(CaptureHandlers handlers);
    ~PulseFallbackCapture() override;

    SampleFormat format() const override { return sampleFormat; }
    /// Reading goes on while paused, so that the server's buffer does not overflow; the samples are dropped.
    bool setPaused(bool paused) override;

private:
    void readAll();

    CaptureHandlers m_handlers;
    pa_simple* m_connection = nullptr;
    std::atomic<bool> m_paused = false;
    std::atomic<bool> m_stopping = false;
    std::thread m_reader;
};

} // namespace vocto
