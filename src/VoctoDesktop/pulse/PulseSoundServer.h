#pragma once

#include "VoctoDesktop/pulse/PulseConnection.h"
#include "VoctoKit/audio/SoundServer.h"
#include "VoctoKit/base/SerialWorker.h"

#include <memory>
#include <mutex>

namespace vocto {

/// The PulseAudio server, or PipeWire in its place. It connects when first needed, and again after the server went
/// away. Opening a capture waits for the server, so it runs on a worker.
class PulseSoundServer final : public SoundServer {
public:
    Task<std::unique_ptr<CaptureStream>> startCapture(
        std::optional<QString> deviceID, CaptureHandlers handlers) override;
    Task<std::unique_ptr<CaptureStream>> startFallbackCapture(CaptureHandlers handlers) override;

    std::optional<float> outputVolume() override;
    bool setOutputVolume(float volume) override;

private:
    struct Sink {
        QString name;
        pa_cvolume volume;
    };

    std::shared_ptr<PulseConnection> connection();
    std::optional<Sink> defaultSink(PulseConnection& connection);

    std::mutex m_mutex;
    std::shared_ptr<PulseConnection> m_connection;
    SerialWorker m_worker;
};

} // namespace vocto
