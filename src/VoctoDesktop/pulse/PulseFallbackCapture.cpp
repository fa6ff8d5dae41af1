#include "VoctoDesktop/pulse/PulseFallbackCapture.h"

#include "VoctoDesktop/pulse/PulseCaptureStream.h"
#include "VoctoDesktop/pulse/PulseConnection.h"
#include "VoctoKit/service/VoctoError.h"

#include <vector>

namespace vocto {

PulseFallbackCapture::PulseFallbackCapture(CaptureHandlers handlers)
    : m_handlers(std::move(handlers))
{
    const pa_sample_spec spec{
        PA_SAMPLE_FLOAT32NE, std::uint32_t(sampleFormat.rate), std::uint8_t(sampleFormat.channels)};
    const auto maximum = std::uint32_t(-1);
    const auto fragment =
        std::uint32_t(pa_usec_to_bytes(std::chrono::microseconds(PulseCaptureStream::latency).count(), &spec));
    const pa_buffer_attr buffer{maximum, maximum, maximum, maximum, fragment};
    int error = 0;
    m_connection =
        pa_simple_new(nullptr, "Vocto", PA_STREAM_RECORD, nullptr, "Dictation", &spec, nullptr, &buffer, &error);
    if (!m_connection)
        throw VoctoError::recordingFailed(soundServerFailure(error));
    m_reader = std::thread([this] { readAll(); });
}

PulseFallbackCapture::~PulseFallbackCapture()
{
    // A read ends within one fragment, after which the reader sees the flag.
    m_stopping = true;
    m_reader.join();
    pa_simple_free(m_connection);
}

bool PulseFallbackCapture::setPaused(bool paused)
{
    m_paused = paused;
    return true;
}

void PulseFallbackCapture::readAll()
{
    const auto frames = std::size_t(sampleFormat.rate) * PulseCaptureStream::latency.count() / 1000;
    std::vector<float> block(frames * std::size_t(sampleFormat.channels));
    while (!m_stopping) {
        int error = 0;
        if (pa_simple_read(m_connection, block.data(), block.size() * sizeof(float), &error) < 0) {
            m_handlers.failed(QString::fromUtf8(pa_strerror(error)));
            return;
        }
        if (!m_paused)
            m_handlers.samples(sampleFormat, block);
    }
}

} // namespace vocto
