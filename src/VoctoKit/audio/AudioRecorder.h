#pragma once

#include "VoctoKit/audio/SoundServer.h"
#include "VoctoKit/base/Clock.h"

#include <QByteArray>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vocto {

class CaptureWorker;

/// The microphone during one dictation: an AAC file (16 kHz, mono) in the temporary folder, ADTS-framed AAC chunks
/// while it records, and the input level. The output volume is lowered while it records. Main thread only.
class AudioRecorder final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY isRecordingChanged)
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY isPausedChanged)
    Q_PROPERTY(bool isStreamingActive READ isStreamingActive NOTIFY isStreamingActiveChanged)
    Q_PROPERTY(double maxRecordingDuration READ maxRecordingDuration WRITE setMaxRecordingDuration NOTIFY
            maxRecordingDurationChanged)

public:
    /// One chunk: a 7-byte ADTS header and one raw AAC packet. Called from any thread, in order; return quickly.
    using ChunkCallback = std::function<void(QByteArray chunk)>;

    AudioRecorder(SoundServer& server, Clock& clock);
    ~AudioRecorder() override;

    /// The sound server grants the microphone by letting us record, so there is nothing to ask in advance.
    Task<> requestPermissionIfNeeded();

    /// Captures the device with that identifier, or the default input, falling back to a plain capture of the
    /// default input without chunks. Fails with `recordingFailed` when no capture can be had. When it returns, a
    /// capture runs, or a `stopRecording` meanwhile ended the attempt (`isRecording` is false then).
    Task<> startRecording(std::optional<QString> microphoneID);
    /// Ends whatever runs, after the last chunks, and gives the file's bytes. The file is gone afterwards.
    std::optional<QByteArray> stopRecording();
    void pauseRecording();
    void resumeRecording();

    /// The input level from 0 to 1. While a capture runs it is also kept for `hasAudioContent`.
    float currentLevel();
    /// Whether the levels sampled during the current or last capture show speech.
    bool hasAudioContent() const;

    bool isRecording() const { return m_isRecording; }
    bool isPaused() const { return m_isPaused; }
    /// The capture runs on the path that produces chunks.
    bool isStreamingActive() const { return m_isStreamingActive; }
    /// Seconds; read when a capture starts.
    double maxRecordingDuration() const { return m_maxRecordingDuration; }
    void setMaxRecordingDuration(double seconds);

    /// Taken when a capture starts; a later assignment does not reach a capture that is starting or running.
    ChunkCallback onAudioChunk;
    /// When the capture has run for `maxRecordingDuration`. The capture goes on until the owner stops it.
    std::function<void()> onMaxDurationReached;
    /// When the microphone went away or the sound server failed during a capture. The audio captured until then
    /// stays available to `stopRecording`, which the owner still calls.
    std::function<void()> onInterrupted;

Q_SIGNALS:
    void isRecordingChanged();
    void isPausedChanged();
    void isStreamingActiveChanged();
    void maxRecordingDurationChanged();

private:
    enum class Path { primary, fallback };
    /// One attempt to start; a stop drops it, which tells the attempt to discard what it made.
    struct Setup {
        std::uint64_t capture;
    };

    Task<> startOn(Path path, std::optional<QString> microphoneID, std::shared_ptr<Setup> setup);
    CaptureHandlers handlersFor(CaptureWorker& worker, std::uint64_t capture);
    void adopt(Path path, std::unique_ptr<CaptureStream> stream, std::unique_ptr<CaptureWorker> worker);
    void handleFailure(std::uint64_t capture, const QString& reason);
    void endCapture();

    void lowerOutputVolume();
    void restoreOutputVolume();

    void setRecording(bool on);
    void setPaused(bool on);
    void setStreamingActive(bool on);

    SoundServer& m_server;
    Clock& m_clock;
    Lifetime m_lifetime;

    bool m_isRecording = false;
    bool m_isPaused = false;
    bool m_isStreamingActive = false;
    double m_maxRecordingDuration = 1860;

    std::vector<float> m_levelSamples;
    std::optional<float> m_savedVolume;
    Timer m_durationTimer;

    std::shared_ptr<Setup> m_setup;
    std::uint64_t m_captures = 0;
    /// Declared before the stream, which feeds it and so must go first.
    std::unique_ptr<CaptureWorker> m_worker;
    std::unique_ptr<CaptureStream> m_stream;
};

} // namespace vocto
