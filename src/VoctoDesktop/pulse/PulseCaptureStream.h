#pragma once

#include "VoctoDesktop/pulse/PulseConnection.h"
#include "VoctoKit/audio/SoundServer.h"

#include <memory>

namespace vocto {

/// A record stream of one source, or of the default one, in its own rate and channels. It stays on that source: when
/// the device goes away the capture ends, and the recorder says so, rather than going on quietly from another
/// microphone.
class PulseCaptureStream final : public CaptureStream {
public:
    /// How often the server hands samples over.
    static constexpr std::chrono::milliseconds latency{30};

    /// Returns once samples flow; throws a `VoctoError` when they do not, `microphoneNotFound` for an unknown source.
    PulseCaptureStream(
        std::shared_ptr<PulseConnection> connection, const std::optional<QString>& source, CaptureHandlers handlers);
    ~PulseCaptureStream() override;

    SampleFormat format() const override { return m_format; }
    bool setPaused(bool paused) override;

private:
    static void read(pa_stream* stream, std::size_t, void* self);
    static void changed(pa_stream* stream, void* self);

    void detach();

    std::shared_ptr<PulseConnection> m_connection;
    SampleFormat m_format;
    CaptureHandlers m_handlers;
    pa_stream* m_stream = nullptr;
    bool m_wasReady = false;
    bool m_failed = false;
};

} // namespace vocto
