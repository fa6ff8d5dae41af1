#include "VoctoKit/audio/AudioRecorder.h"

#include "VoctoKit/audio/CaptureWorker.h"
#include "VoctoKit/audio/InputLevel.h"
#include "VoctoKit/base/Log.h"
#include "VoctoKit/service/VoctoError.h"

#include <QPointer>

#include <cmath>

namespace vocto {

namespace {

const Logger logger{"audio"};

/// Low enough not to be picked up by the microphone, high enough that the user still hears what plays.
constexpr float loweredVolume = 0.1F;

QString describe(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(std::move(failure));
    } catch (const std::exception& error) {
        return messageOf(error);
    } catch (...) {
        return "an unknown failure";
    }
}

} // namespace

AudioRecorder::AudioRecorder(SoundServer& server, Clock& clock)
    : m_server(server)
    , m_clock(clock)
{
}

AudioRecorder::~AudioRecorder()
{
    m_stream.reset();
    m_worker.reset();
    restoreOutputVolume();
}

Task<> AudioRecorder::requestPermissionIfNeeded()
{
    co_return;
}

Task<> AudioRecorder::startRecording(std::optional<QString> microphoneID)
{
    if (m_setup || m_worker)
        stopRecording();
    const auto setup = std::make_shared<Setup>(++m_captures);
    m_setup = setup;
    std::exception_ptr primaryFailure;
    try {
        co_await startOn(Path::primary, microphoneID, setup);
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        primaryFailure = std::current_exception();
    }
    if (m_setup == setup && primaryFailure) {
        logger.error("Recording from mic {} failed, falling back to a plain capture of the default input "
                     "(streaming disabled): {}",
            microphoneID.value_or("default"), describe(primaryFailure));
        std::exception_ptr fallbackFailure;
        try {
            co_await startOn(Path::fallback, microphoneID, setup);
        } catch (const Cancelled&) {
            throw;
        } catch (...) {
            fallbackFailure = std::current_exception();
        }
        if (fallbackFailure && m_setup == setup) {
            m_setup.reset();
            restoreOutputVolume();
            try {
                std::rethrow_exception(fallbackFailure);
            } catch (const VoctoError&) {
                throw;
            } catch (const std::exception& error) {
                throw VoctoError::recordingFailed(messageOf(error));
            }
        }
    }
    if (m_setup == setup)
        m_setup.reset();
    // Unless a newer start is under way, which lowered the volume for itself.
    if (!m_isRecording && !m_setup)
        restoreOutputVolume();
}

Task<> AudioRecorder::startOn(Path path, std::optional<QString> microphoneID, std::shared_ptr<Setup> setup)
{
    auto worker = std::make_unique<CaptureWorker>(path == Path::primary ? onAudioChunk : nullptr);
    auto handlers = handlersFor(*worker, setup->capture);
    auto starting = path == Path::primary ? m_server.startCapture(microphoneID, std::move(handlers))
                                          : m_server.startFallbackCapture(std::move(handlers));
    // Meanwhile the server opens the capture, so that the first words are not lost to the wait.
    if (path == Path::primary)
        lowerOutputVolume();
    auto stream = co_await m_lifetime.guard(std::move(starting));
    // A stop meanwhile: the capture and its file go with this frame.
    if (m_setup != setup)
        co_return;
    worker->checkReady();
    adopt(path, std::move(stream), std::move(worker));
    if (path == Path::primary)
        logger.info("Engine recording started (mic: {} → 16kHz AAC)", microphoneID.value_or("default"));
    else
        logger.info("Fallback recording started from the default input");
}

CaptureHandlers AudioRecorder::handlersFor(CaptureWorker& worker, std::uint64_t capture)
{
    return {
        .samples = [&worker](SampleFormat format, std::span<const float> samples) { worker.push(format, samples); },
        .failed =
            [recorder = QPointer(this), capture](QString reason) {
                post([recorder, capture, reason] {
                    if (recorder)
                        recorder->handleFailure(capture, reason);
                });
            },
    };
}

void AudioRecorder::adopt(Path path, std::unique_ptr<CaptureStream> stream, std::unique_ptr<CaptureWorker> worker)
{
    m_worker = std::move(worker);
    m_stream = std::move(stream);
    m_levelSamples.clear();
    setPaused(false);
    setStreamingActive(path == Path::primary);
    setRecording(true);
    const auto limit = std::chrono::duration<double>(m_maxRecordingDuration);
    m_durationTimer = m_clock.after(std::chrono::round<Duration>(limit), [this] {
        if (const auto call = onMaxDurationReached)
            call();
    });
}

void AudioRecorder::handleFailure(std::uint64_t capture, const QString& reason)
{
    if (capture != m_captures || !m_worker)
        return;
    logger.error("The capture ended early: {}", reason);
    // Nothing is recorded any more, so the user gets to hear again at once, whenever the owner stops.
    restoreOutputVolume();
    if (const auto call = onInterrupted)
        call();
}

std::optional<QByteArray> AudioRecorder::stopRecording()
{
    m_setup.reset();
    std::optional<QByteArray> recording;
    if (m_worker) {
        // The stream goes first, so that no samples come after the last chunks.
        m_stream.reset();
        recording = m_worker->finish();
    }
    endCapture();
    restoreOutputVolume();
    return recording;
}

void AudioRecorder::endCapture()
{
    m_stream.reset();
    m_worker.reset();
    m_durationTimer.reset();
    setRecording(false);
    setStreamingActive(false);
    setPaused(false);
}

void AudioRecorder::pauseRecording()
{
    if (m_stream && !m_isPaused && m_stream->setPaused(true))
        setPaused(true);
}

void AudioRecorder::resumeRecording()
{
    if (!m_isPaused || !m_stream)
        return;
    if (!m_stream->setPaused(false)) {
        logger.error("resumeRecording: the sound server did not resume the capture");
        return;
    }
    setPaused(false);
}

float AudioRecorder::currentLevel()
{
    if (!m_worker)
        return 0;
    const float level = m_worker->level();
    m_levelSamples.push_back(level);
    return level;
}

bool AudioRecorder::hasAudioContent() const
{
    return level::showsSpeech(m_levelSamples);
}

void AudioRecorder::lowerOutputVolume()
{
    const auto volume = m_server.outputVolume();
    // Never raise a volume that is already lower.
    if (!volume || *volume <= loweredVolume)
        return;
    // A volume that could not be put back yet is the one to keep.
    if (!m_savedVolume)
        m_savedVolume = volume;
    m_server.setOutputVolume(loweredVolume);
}

void AudioRecorder::restoreOutputVolume()
{
    // Kept when the output is not to be had now, for the next restore.
    if (m_savedVolume && m_server.setOutputVolume(std::clamp(*m_savedVolume, 0.0F, 1.0F)))
        m_savedVolume.reset();
}

void AudioRecorder::setMaxRecordingDuration(double seconds)
{
    if (std::exchange(m_maxRecordingDuration, seconds) != seconds)
        Q_EMIT maxRecordingDurationChanged();
}

void AudioRecorder::setRecording(bool on)
{
    if (std::exchange(m_isRecording, on) != on)
        Q_EMIT isRecordingChanged();
}

void AudioRecorder::setPaused(bool on)
{
    if (std::exchange(m_isPaused, on) != on)
        Q_EMIT isPausedChanged();
}

void AudioRecorder::setStreamingActive(bool on)
{
    if (std::exchange(m_isStreamingActive, on) != on)
        Q_EMIT isStreamingActiveChanged();
}

} // namespace vocto
