#include "VoctoKit/audio/AacEncoder.h"

#include <cstring>

namespace vocto {

AacEncoder::AacEncoder(int bitRate)
{
    // Our own log says what went wrong; the library's notes on every encoder would drown it.
    av_log_set_level(AV_LOG_ERROR);
    const auto* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec)
        throw Error("This system's FFmpeg has no AAC encoder.");
    m_context.reset(avcodec_alloc_context3(codec));
    m_context->sample_fmt = AV_SAMPLE_FMT_FLTP;
    m_context->sample_rate = ffmpeg::recordingRate;
    m_context->time_base = {1, ffmpeg::recordingRate};
    m_context->ch_layout = AV_CHANNEL_LAYOUT_MONO;
    m_context->profile = FF_PROFILE_AAC_LOW;
    m_context->bit_rate = bitRate;
    // The decoder configuration goes once into the file's header; the packets stay raw, so that a stream can frame
    // the same ones itself.
    m_context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ffmpeg::check(avcodec_open2(m_context.get(), codec, nullptr), "open the AAC encoder");
}

void AacEncoder::encode(std::span<const float> samples, const PacketSink& sink)
{
    const auto frameSize = std::size_t(m_context->frame_size);
    m_pending.insert(m_pending.end(), samples.begin(), samples.end());
    std::size_t used = 0;
    for (; m_pending.size() - used >= frameSize; used += frameSize)
        send(std::span(m_pending).subspan(used, frameSize), sink);
    m_pending.erase(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(used));
}

void AacEncoder::finish(const PacketSink& sink)
{
    if (!m_pending.empty())
        send(m_pending, sink);
    m_pending.clear();
    ffmpeg::check(avcodec_send_frame(m_context.get(), nullptr), "finish the AAC stream");
    receive(sink);
}

void AacEncoder::send(std::span<const float> samples, const PacketSink& sink)
{
    const ffmpeg::Frame frame(av_frame_alloc());
    frame->nb_samples = int(samples.size());
    frame->format = m_context->sample_fmt;
    frame->sample_rate = m_context->sample_rate;
    ffmpeg::check(av_channel_layout_copy(&frame->ch_layout, &m_context->ch_layout), "describe the audio");
    ffmpeg::check(av_frame_get_buffer(frame.get(), 0), "allocate an audio frame");
    std::memcpy(frame->data[0], samples.data(), samples.size_bytes());
    frame->pts = m_nextTimestamp;
    m_nextTimestamp += frame->nb_samples;
    ffmpeg::check(avcodec_send_frame(m_context.get(), frame.get()), "encode AAC");
    receive(sink);
}

void AacEncoder::receive(const PacketSink& sink)
{
    while (true) {
        const int status = avcodec_receive_packet(m_context.get(), m_packet.get());
        if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
            return;
        ffmpeg::check(status, "encode AAC");
        sink(*m_packet);
        av_packet_unref(m_packet.get());
    }
}

} // namespace vocto
