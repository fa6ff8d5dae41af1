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
/// recording file and the stream chunks, which carry the same AAC packets. The input level is taken as they come.
class CaptureWorker {
public:
    using ChunkCallback = std::function<void(QByteArray chunk)>;

    /// Creates the recording file, and sets up the encoder and the file's header on its thread, meanwhile the
    /// capture starts. Without a callback no chunks are made.
    explicit CaptureWorker(ChunkCallback chunks);
    /// Stops at once; the file goes with it.
    ~CaptureWorker();
    CaptureWorker(const CaptureWorker&) = delete;
    CaptureWorker& operator=(const CaptureWorker&) = delete;

    /// Waits for the set-up; throws when the file could not be written.
    void checkReady();

    /// Any thread; returns at once.
    void push(SampleFormat format, std::span<const float> samples);
    /// The level of the latest samples pushed, 0 before the first.
    float level() const { return m_level.load(std::memory_order_relaxed); }

    /// Works off what is queued, flushes the encoder, so that the last chunks go out before it returns, and closes
    /// the file. Gives its bytes, or none when it could not be written or read.
    std::optional<QByteArray> finish();

private:
    struct Block {
        SampleFormat format;
        std::vector<float> samples;
    };
    struct Output {
        explicit Output(const QString& path);

        AacEncoder encoder;
        M4aWriter writer;
    };
    enum class Ending { no, afterQueue, now };

    void work();
    void setUp();
    void process(const Block& block);
    void encode(std::span<const float> samples);
    void flush();
    void deliver(const AVPacket& packet);
    void fail(const QString& reason);

    RecordingFile m_file;
    ChunkCallback m_chunks;
    /// Made on the worker's thread, and used there only.
    std::unique_ptr<Output> m_output;
    std::optional<Downmixer> m_downmixer;
    std::atomic<float> m_level = 0;
    std::optional<QString> m_failure;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_isSetUp = false;
    std::exception_ptr m_setupFailure;
    std::deque<Block> m_queue;
    Ending m_ending = Ending::no;
    std::thread m_thread;
};

} // namespace vocto
