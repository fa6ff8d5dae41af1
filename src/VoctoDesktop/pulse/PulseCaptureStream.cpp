#include "VoctoDesktop/pulse/PulseCaptureStream.h"

#include "VoctoKit/service/VoctoError.h"

namespace vocto {

namespace {

using namespace std::chrono_literals;

constexpr auto readinessLimit = 3s;

} // namespace

PulseCaptureStream::PulseCaptureStream(
    std::shared_ptr<PulseConnection> connection, const std::optional<QString>& source, CaptureHandlers handlers)
    : m_connection(std::move(connection))
    , m_handlers(std::move(handlers))
{
    const PulseConnection::Lock lock(*m_connection);
    // The rate and channels are the source's own, fixed by the server on connecting: no look-up beforehand.
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, 48000, 2};
    m_stream = pa_stream_new(m_connection->context(), "Dictation", &spec, nullptr);
    if (!m_stream)
        throw VoctoError::recordingFailed("Could not open the microphone: " + m_connection->lastError());
    pa_stream_set_read_callback(m_stream, read, this);
    pa_stream_set_state_callback(m_stream, changed, this);
    const auto maximum = std::uint32_t(-1);
    const auto fragment = std::uint32_t(pa_usec_to_bytes(std::chrono::microseconds(latency).count(), &spec));
    const pa_buffer_attr buffer{maximum, maximum, maximum, maximum, fragment};
    const auto flags =
        pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE | PA_STREAM_FIX_RATE | PA_STREAM_FIX_CHANNELS);
    const auto name = source.value_or("").toUtf8();
    const bool connected = pa_stream_connect_record(m_stream, source ? name.constData() : nullptr, &buffer, flags) == 0
        && m_connection->waitFor([&] { return pa_stream_get_state(m_stream) != PA_STREAM_CREATING; }, readinessLimit);
    if (!connected || pa_stream_get_state(m_stream) != PA_STREAM_READY) {
        const bool timedOut = pa_stream_get_state(m_stream) == PA_STREAM_CREATING;
        const int error = pa_context_errno(m_connection->context());
        const auto reason = m_connection->lastError();
        detach();
        if (timedOut)
            throw VoctoError::recordingFailed("Microphone not ready after 3s");
        if (source && error == PA_ERR_NOENTITY)
            throw VoctoError::microphoneNotFound();
        throw VoctoError::recordingFailed("Could not open the microphone: " + reason);
    }
}

PulseCaptureStream::~PulseCaptureStream()
{
    const PulseConnection::Lock lock(*m_connection);
    detach();
}

bool PulseCaptureStream::setPaused(bool paused)
{
    const PulseConnection::Lock lock(*m_connection);
    return m_connection->complete(pa_stream_cork(m_stream, paused ? 1 : 0, nullptr, nullptr));
}

void PulseCaptureStream::detach()
{
    pa_stream_set_read_callback(m_stream, nullptr, nullptr);
    pa_stream_set_state_callback(m_stream, nullptr, nullptr);
    pa_stream_disconnect(m_stream);
    pa_stream_unref(m_stream);
}

void PulseCaptureStream::read(pa_stream* stream, std::size_t, void* self)
{
    const auto& capture = *static_cast<PulseCaptureStream*>(self);
    if (!capture.m_wasReady)
        return;
    const auto frameBytes = sizeof(float) * std::size_t(capture.m_format.channels);
    const void* data = nullptr;
    std::size_t bytes = 0;
    while (pa_stream_peek(stream, &data, &bytes) == 0 && bytes > 0) {
        // No data with a size is a hole in the stream, which is dropped.
        if (data)
            capture.m_handlers.samples(capture.m_format,
                std::span(static_cast<const float*>(data), (bytes - bytes % frameBytes) / sizeof(float)));
        pa_stream_drop(stream);
    }
}

void PulseCaptureStream::changed(pa_stream* stream, void* self)
{
    auto& capture = *static_cast<PulseCaptureStream*>(self);
    capture.m_connection->wake();
    const auto state = pa_stream_get_state(stream);
    if (state == PA_STREAM_READY) {
        // Before the first samples, which come after this on the same thread.
        const auto* spec = pa_stream_get_sample_spec(stream);
        capture.m_format = {int(spec->rate), int(spec->channels)};
        capture.m_wasReady = true;
    }
    if (capture.m_wasReady && !capture.m_failed && !PA_STREAM_IS_GOOD(state)) {
        capture.m_failed = true;
        capture.m_handlers.failed(state == PA_STREAM_FAILED ? capture.m_connection->lastError() : "the stream ended");
    }
}

} // namespace vocto
