#pragma once

#include "VoctoKit/audio/Ffmpeg.h"

#include <functional>
#include <span>
#include <vector>

namespace vocto {

/// AAC-LC at 16 kHz, mono. Samples wait inside until they fill a packet of 1024; `finish` gives the rest.
class AacEncoder {
public:
    using PacketSink = std::function<void(const AVPacket& packet)>;

    explicit AacEncoder(int bitRate);

    /// 16 kHz mono samples.
    void encode(std::span<const float> samples, const PacketSink& sink);
    void finish(const PacketSink& sink);

    const AVCodecContext& context() const { return *m_context; }

private:
    void send(std::span<const float> samples, const PacketSink& sink);
    void receive(const PacketSink& sink);

    ffmpeg::CodecContext m_context;
    ffmpeg::Packet m_packet{av_packet_alloc()};
    std::vector<float> m_pending;
    std::int64_t m_nextTimestamp = 0;
};

} // namespace vocto
