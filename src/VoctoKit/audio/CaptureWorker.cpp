#include "VoctoKit/audio/CaptureWorker.h"

#include "VoctoKit/audio/AdtsHeader.h"
#include "VoctoKit/audio/InputLevel.h"
#include "VoctoKit/base/Files.h"
#include "VoctoKit/base/Log.h"

namespace vocto {

namespace {

const Logger logger{"audio"};

QByteArray framed(const AVPacket& packet)
{
    const auto header = ADTSHeader::make(packet.size + ADTSHeader::size);
    QByteArray chunk(reinterpret_cast<const char*>(header.data()), qsizetype(header.size()));
    chunk.append(reinterpret_cast<const char*>(packet.data), packet.size);
    return chunk;
}

/// What the service expects of the stream; the file takes the same packets, which are plenty for speech.
constexpr int bitRate = 64000;

} // namespace

CaptureWorker::Output::Output(const QString& path)
    : encoder(bitRate)
    , writer(path, encoder.context())
{
}

CaptureWorker::CaptureWorker(ChunkCallback chunks)
    : m_chunks(std::move(chunks))
    , m_thread([this] { work(); })
{
}

CaptureWorker::~CaptureWorker()
{
    if (m_thread.joinable()) {
        {
            const std::scoped_lock lock(m_mutex);
            m_ending = Ending::now;
        }
        m_wake.notify_all();
        m_thread.join();
    }
}

void CaptureWorker::checkReady()
{
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [&] { return m_isSetUp; });
    if (m_setupFailure)
        std::rethrow_exception(m_setupFailure);
}

void CaptureWorker::push(SampleFormat format, std::span<const float> samples)
{
    // Taken here rather than after the encoder, which lags behind on a busy machine: whether the user spoke is
    // judged from the levels sampled while they speak.
    if (format.rate > 0 && format.channels > 0 && samples.size() >= std::size_t(format.channels))
        m_level.store(level::ofFrames(samples, format.channels), std::memory_order_relaxed);
    {
        const std::scoped_lock lock(m_mutex);
        m_queue.push_back({format, {samples.begin(), samples.end()}});
    }
    m_wake.notify_all();
}

std::optional<QByteArray> CaptureWorker::finish()
{
    {
        const std::scoped_lock lock(m_mutex);
        m_ending = Ending::afterQueue;
    }
    m_wake.notify_all();
    m_thread.join();
    if (!m_output)
        return std::nullopt;
    if (const auto failure = m_output->writer.finish(); failure && !m_failure)
        m_failure = failure;
    if (m_failure) {
        logger.error("The recording could not be written: {}", *m_failure);
        return std::nullopt;
    }
    auto recording = files::read(m_file.path());
    if (!recording)
        logger.error("stopRecording: failed to read recorded data from {}", m_file.path());
    return recording;
}

void CaptureWorker::work()
{
    setUp();
    while (true) {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [&] { return !m_queue.empty() || m_ending != Ending::no; });
        if (m_ending == Ending::now)
            return;
        if (m_queue.empty())
            break;
        const auto block = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        process(block);
    }
    flush();
}

void CaptureWorker::setUp()
{
    std::exception_ptr failure;
    try {
        m_output = std::make_unique<Output>(m_file.path());
    } catch (...) {
        failure = std::current_exception();
    }
    {
        const std::scoped_lock lock(m_mutex);
        m_isSetUp = true;
        m_setupFailure = failure;
    }
    m_wake.notify_all();
}

void CaptureWorker::process(const Block& block)
{
    if (!m_output || m_failure || block.format.rate <= 0 || block.format.channels <= 0)
        return;
    try {
        if (!m_downmixer || m_downmixer->input() != block.format) {
            if (m_downmixer)
                encode(m_downmixer->finish());
            m_downmixer.emplace(block.format);
        }
        encode(m_downmixer->convert(block.samples));
    } catch (const std::exception& error) {
        fail(messageOf(error));
    }
}

void CaptureWorker::encode(std::span<const float> samples)
{
    if (samples.empty())
        return;
    m_output->encoder.encode(samples, [&](const AVPacket& packet) { deliver(packet); });
}

void CaptureWorker::flush()
{
    if (!m_output || m_failure)
        return;
    try {
        if (m_downmixer)
            encode(m_downmixer->finish());
        m_output->encoder.finish([&](const AVPacket& packet) { deliver(packet); });
    } catch (const std::exception& error) {
        fail(messageOf(error));
    }
}

void CaptureWorker::deliver(const AVPacket& packet)
{
    m_output->writer.write(packet);
    if (m_chunks)
        m_chunks(framed(packet));
}

void CaptureWorker::fail(const QString& reason)
{
    if (!m_failure)
        m_failure = reason;
}

} // namespace vocto
