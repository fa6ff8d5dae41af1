#include "VoctoKit/audio/M4aWriter.h"

#include "VoctoKit/base/Files.h"

namespace vocto {

M4aWriter::M4aWriter(const QString& path, const AVCodecContext& encoder)
    : m_encoderTimeBase(encoder.time_base)
{
    const auto failed = [&](int status) { throw FileError("write", path, ffmpeg::describe(status)); };
    AVFormatContext* format = nullptr;
    ffmpeg::check(avformat_alloc_output_context2(&format, nullptr, "ipod", path.toUtf8().constData()),
        "set up the recording file");
    m_format.reset(format);
    auto* stream = avformat_new_stream(format, nullptr);
    if (!stream)
        failed(AVERROR(ENOMEM));
    if (const int status = avcodec_parameters_from_context(stream->codecpar, &encoder); status < 0)
        failed(status);
    stream->time_base = encoder.time_base;
    // "file:" keeps a colon in the folder's name from being read as a protocol.
    if (const int status = avio_open(&m_format->pb, ("file:" + path).toUtf8().constData(), AVIO_FLAG_WRITE); status < 0)
        failed(status);
    if (const int status = avformat_write_header(m_format.get(), nullptr); status < 0)
        failed(status);
    // A full disk shows now, not in the middle of the dictation.
    avio_flush(m_format->pb);
    if (m_format->pb->error < 0)
        failed(m_format->pb->error);
}

void M4aWriter::Closer::operator()(AVFormatContext* format) const
{
    avio_closep(&format->pb);
    avformat_free_context(format);
}

void M4aWriter::write(const AVPacket& packet)
{
    if (m_failure)
        return;
    const ffmpeg::Packet copy(av_packet_clone(&packet));
    if (!copy)
        return keep(AVERROR(ENOMEM));
    copy->stream_index = 0;
    av_packet_rescale_ts(copy.get(), m_encoderTimeBase, m_format->streams[0]->time_base);
    keep(av_write_frame(m_format.get(), copy.get()));
}

std::optional<QString> M4aWriter::finish()
{
    if (!m_failure)
        keep(av_write_trailer(m_format.get()));
    keep(avio_closep(&m_format->pb));
    return m_failure;
}

void M4aWriter::keep(int status)
{
    if (status < 0 && !m_failure)
        m_failure = ffmpeg::describe(status);
}

} // namespace vocto
