#pragma once

#include "VoctoKit/audio/AacEncoder.h"
#include "VoctoKit/audio/Downmixer.h"
#include "VoctoKit/audio/M4aWriter.h"
#include "VoctoKit/audio/RecordingFile.h"

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace vocto {

/// Takes the samples of one capture off the sound server's thread and makes of them, on a thread of its own, the
/// recording file, the input level and the stream chunks.
class CaptureWorker {
public:
    using ChunkCallback = std::function<void(QByteArray chunk)>;

    /// Creates the recording file and writes its header; throws when that cannot be done. Without a callback no
    /// chunks are made.
    explicit CaptureWorker(ChunkCallback chunks);
    /// Stops at once; the file goes with it.
    ~CaptureWorker();
    CaptureWorker(const CaptureWorker&) = delete;
    CaptureWorker& operator=(const CaptureWorker&) = delete;

    /// Any thread; returns at once.
    void push(SampleFormat format, std::span<const float> samples);
    /// The level of the latest samples, 0 before the first.
    float level() const { return m_level.load(std::memory_order_relaxed); }

    /// Works off what is queued, flushes the encoders, so that the last chunks go out before it returns, and closes
    /// the file. Gives its bytes, or none when it could not be written or read.
    std::optional<QByteArray> finish();

private:
    struct Block {
        SampleFormat format;
        std::vector<float> samples;
    };

    void work();
    void process(const Block& block);
    void encode(std::span<const float> samples);
    void flush();
    void fail(const QString& reason);

    RecordingFile m_file;
    AacEncoder m_fileEncoder{std::nullopt, AacEncoder::Header::inContainer};
    M4aWriter m_writer{m_file.path(), m_fileEncoder.context()};
    std::optional<AacEncoder> m_streamEncoder;
    ChunkCallback m_chunks;
    std::optional<Downmixer> m_downmixer;
    std::atomic<float> m_level = 0;
    std::optional<QString> m_failure;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Block> m_queue;
    enum class Ending { no, afterQueue, now } m_ending = Ending::no;
    std::thread m_thread;
};

} // namespace vocto
