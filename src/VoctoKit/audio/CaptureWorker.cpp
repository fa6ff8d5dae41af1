#include "VoctoKit/audio/CaptureWorker.h"

#include "VoctoKit/audio/AdtsHeader.h"
#include "VoctoKit/audio/InputLevel.h"
#include "VoctoKit/base/Files.h"
#include "VoctoKit/base/Log.h"

namespace vocto {

namespace {

const Logger logger{"audio"};

constexpr int streamBitRate = 64000;

QByteArray framed(const AVPacket& packet)
{
    const auto header = ADTSHeader::make(packet.size + ADTSHeader::size);
    QByteArray chunk(reinterpret_cast<const char*>(header.data()), qsizetype(header.size()));
    chunk.append(reinterpret_cast<const char*>(packet.data), packet.size);
    return chunk;
}

} // namespace

CaptureWorker::CaptureWorker(ChunkCallback chunks)
    : m_chunks(std::move(chunks))
{
    if (m_chunks)
        m_streamEncoder.emplace(streamBitRate, AacEncoder::Header::inStream);
    m_thread = std::thread([this] { work(); });
}

CaptureWorker::~CaptureWorker()
{
    if (m_thread.joinable()) {
        {
            const std::scoped_lock lock(m_mutex);
            m_ending = Ending::now;
        }
        m_wake.notify_one();
        m_thread.join();
    }
}

void CaptureWorker::push(SampleFormat format, std::span<const float> samples)
{
    {
        const std::scoped_lock lock(m_mutex);
        m_queue.push_back({format, {samples.begin(), samples.end()}});
    }
    m_wake.notify_one();
}

std::optional<QByteArray> CaptureWorker::finish()
{
    {
        const std::scoped_lock lock(m_mutex);
        m_ending = Ending::afterQueue;
    }
    m_wake.notify_one();
    m_thread.join();
    if (const auto failure = m_writer.finish(); failure && !m_failure)
        m_failure = failure;
    if (m_failure) {
        logger.error("The recording could not be written: {}", *m_failure);
        return std::nullopt;
    }
    return files::read(m_file.path());
}

void CaptureWorker::work()
{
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

void CaptureWorker::process(const Block& block)
{
    if (m_failure || block.format.rate <= 0 || block.format.channels <= 0)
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
    m_level.store(level::ofSamples(samples), std::memory_order_relaxed);
    m_fileEncoder.encode(samples, [&](const AVPacket& packet) { m_writer.write(packet); });
    if (m_streamEncoder)
        m_streamEncoder->encode(samples, [&](const AVPacket& packet) { m_chunks(framed(packet)); });
}

void CaptureWorker::flush()
{
    if (m_failure)
        return;
    try {
        if (m_downmixer)
            encode(m_downmixer->finish());
        m_fileEncoder.finish([&](const AVPacket& packet) { m_writer.write(packet); });
        if (m_streamEncoder)
            m_streamEncoder->finish([&](const AVPacket& packet) { m_chunks(framed(packet)); });
    } catch (const std::exception& error) {
        fail(messageOf(error));
    }
}

void CaptureWorker::fail(const QString& reason)
{
    if (!m_failure)
        m_failure = reason;
}

} // namespace vocto
