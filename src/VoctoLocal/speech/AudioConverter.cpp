#include "VoctoLocal/speech/AudioConverter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace vocto {

namespace {

QString describe(int status)
{
    std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
    av_strerror(status, text.data(), text.size());
    return QString::fromUtf8(text.data());
}

struct FormatCloser {
    void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
struct DecoderFreer {
    void operator()(AVCodecContext* decoder) const { avcodec_free_context(&decoder); }
};
struct ResamplerFreer {
    void operator()(SwrContext* resampler) const { swr_free(&resampler); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

using Format = std::unique_ptr<AVFormatContext, FormatCloser>;
using Decoder = std::unique_ptr<AVCodecContext, DecoderFreer>;
using Resampler = std::unique_ptr<SwrContext, ResamplerFreer>;

Resampler openResampler(const AVCodecContext& decoder);

/// Decodes one stream and resamples what comes out; without a resampler, it makes one for the first frame.
class Conversion {
public:
    Conversion(Decoder decoder, Resampler resampler)
        : m_decoder(std::move(decoder))
        , m_resampler(std::move(resampler))
        , m_frame(av_frame_alloc())
    {
        if (!m_frame)
            throw AudioConverterError::bufferCreationFailed();
    }

    /// A packet that does not decode is skipped; null flushes the decoder.
    void decode(const AVPacket* packet)
    {
        if (avcodec_send_packet(m_decoder.get(), packet) < 0)
            return;
        while (avcodec_receive_frame(m_decoder.get(), m_frame.get()) == 0) {
            if (!m_resampler)
                m_resampler = openResampler(*m_decoder);
            resample(const_cast<const uint8_t**>(m_frame->extended_data), m_frame->nb_samples);
            av_frame_unref(m_frame.get());
        }
    }

    std::vector<float> finish()
    {
        decode(nullptr);
        if (m_resampler)
            resample(nullptr, 0);
        return take();
    }

    /// The samples that came out so far.
    std::vector<float> take() { return std::exchange(m_samples, {}); }

private:
    void resample(const uint8_t** input, int count)
    {
        const auto room = swr_get_out_samples(m_resampler.get(), count);
        if (room <= 0)
            return;
        const auto start = m_samples.size();
        m_samples.resize(start + static_cast<std::size_t>(room));
        auto* output = reinterpret_cast<uint8_t*>(m_samples.data() + start);
        const auto written = swr_convert(m_resampler.get(), &output, room, input, count);
        m_samples.resize(start + static_cast<std::size_t>(std::max(written, 0)));
    }

    Decoder m_decoder;
    Resampler m_resampler;
    std::unique_ptr<AVFrame, FrameFreer> m_frame;
    std::vector<float> m_samples;
};

Decoder openDecoder(const AVStream& stream, const AVCodec& codec)
{
    Decoder decoder(avcodec_alloc_context3(&codec));
    if (!decoder)
        throw AudioConverterError::bufferCreationFailed();
    if (avcodec_parameters_to_context(decoder.get(), stream.codecpar) < 0
        || avcodec_open2(decoder.get(), &codec, nullptr) < 0)
        throw AudioConverterError::converterCreationFailed();
    return decoder;
}

/// To mono by averaging, so that loud stereo does not clip.
Resampler openResampler(const AVCodecContext& decoder)
{
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    auto input = decoder.ch_layout; // this FFmpeg takes the layouts by pointers to mutable
    SwrContext* created = nullptr;
    if (swr_alloc_set_opts2(&created, &mono, AV_SAMPLE_FMT_FLT, AudioConverter::sampleRate, &input, decoder.sample_fmt,
            decoder.sample_rate, 0, nullptr)
        < 0)
        throw AudioConverterError::converterCreationFailed();
    Resampler resampler(created);
    const auto channels = std::max(decoder.ch_layout.nb_channels, 1);
    const std::vector<double> average(static_cast<std::size_t>(channels), 1.0 / channels);
    if (swr_set_matrix(resampler.get(), average.data(), channels) < 0 || swr_init(resampler.get()) < 0)
        throw AudioConverterError::converterCreationFailed();
    return resampler;
}

} // namespace

struct ParserCloser {
    void operator()(AVCodecParserContext* parser) const { av_parser_close(parser); }
};

struct AdtsDecoder::Parts {
    Conversion conversion;
    std::unique_ptr<AVPacket, PacketFreer> packet;
    /// Finds the frames however the stream was cut into chunks.
    std::unique_ptr<AVCodecParserContext, ParserCloser> parser;
    Decoder::pointer decoder;
    /// The parser reads past the end of its input, so each chunk is handed to it with zeroed bytes behind it.
    std::vector<std::uint8_t> padded;
};

AdtsDecoder::AdtsDecoder()
{
    const auto* codec = avcodec_find_decoder(AV_CODEC_ID_AAC);
    if (!codec)
        throw AudioConverterError::converterCreationFailed();
    Decoder decoder(avcodec_alloc_context3(codec));
    if (!decoder)
        throw AudioConverterError::bufferCreationFailed();
    // Without extra data the decoder reads the rate and the channels from each frame's header.
    if (avcodec_open2(decoder.get(), codec, nullptr) < 0)
        throw AudioConverterError::converterCreationFailed();
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    std::unique_ptr<AVCodecParserContext, ParserCloser> parser(av_parser_init(AV_CODEC_ID_AAC));
    if (!packet || !parser)
        throw AudioConverterError::bufferCreationFailed();
    auto* context = decoder.get();
    m_parts.reset(
        new Parts{Conversion(std::move(decoder), nullptr), std::move(packet), std::move(parser), context, {}});
}

AdtsDecoder::~AdtsDecoder() = default;
AdtsDecoder::AdtsDecoder(AdtsDecoder&&) noexcept = default;
AdtsDecoder& AdtsDecoder::operator=(AdtsDecoder&&) noexcept = default;

void AdtsDecoder::parse(const std::uint8_t* data, int size)
{
    auto& parts = *m_parts;
    // An empty input flushes the frame that the parser still holds.
    do {
        std::uint8_t* frame = nullptr;
        int frameSize = 0;
        const auto used = av_parser_parse2(
            parts.parser.get(), parts.decoder, &frame, &frameSize, data, size, AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
        if (used < 0)
            return;
        data += used; // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
        size -= used;
        if (frameSize > 0 && av_new_packet(parts.packet.get(), frameSize) == 0) {
            std::copy_n(frame, frameSize, parts.packet->data);
            parts.conversion.decode(parts.packet.get());
            av_packet_unref(parts.packet.get());
        } else if (used == 0) {
            return;
        }
    } while (size > 0);
}

std::vector<float> AdtsDecoder::decode(const QByteArray& chunk)
{
    if (!chunk.isEmpty()) {
        auto& padded = m_parts->padded;
        padded.assign(static_cast<std::size_t>(chunk.size()) + AV_INPUT_BUFFER_PADDING_SIZE, 0);
        std::copy(chunk.begin(), chunk.end(), padded.begin());
        parse(padded.data(), static_cast<int>(chunk.size()));
    }
    return m_parts->conversion.take();
}

std::vector<float> AdtsDecoder::finish()
{
    parse(nullptr, 0);
    return m_parts->conversion.finish();
}

AudioConverterError AudioConverterError::converterCreationFailed()
{
    return AudioConverterError("Failed to create audio format converter");
}

AudioConverterError AudioConverterError::bufferCreationFailed()
{
    return AudioConverterError("Failed to allocate audio buffer");
}

AudioConverterError AudioConverterError::unreadable(const QString& path, const QString& reason)
{
    return AudioConverterError(QString("Could not read the audio file %1: %2").arg(path, reason));
}

AudioConverterError AudioConverterError::notAudio(const QString& path)
{
    return AudioConverterError(QString("%1 holds no audio that can be decoded.").arg(path));
}

std::vector<float> AudioConverter::loadSamples(const QString& path)
{
    AVFormatContext* opened = nullptr;
    if (const auto status = avformat_open_input(&opened, path.toLocal8Bit().constData(), nullptr, nullptr); status < 0)
        throw AudioConverterError::unreadable(path, describe(status));
    const Format format(opened);
    if (avformat_find_stream_info(format.get(), nullptr) < 0)
        throw AudioConverterError::notAudio(path);
    const AVCodec* codec = nullptr;
    const auto index = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (index < 0 || !codec)
        throw AudioConverterError::notAudio(path);
    auto decoder = openDecoder(*format->streams[index], *codec);
    if (decoder->sample_rate <= 0 || decoder->ch_layout.nb_channels <= 0)
        throw AudioConverterError::notAudio(path);
    auto resampler = openResampler(*decoder);
    Conversion conversion(std::move(decoder), std::move(resampler));

    const std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    if (!packet)
        throw AudioConverterError::bufferCreationFailed();
    // A read error ends the audio early, as the end of the file does.
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == index)
            conversion.decode(packet.get());
        av_packet_unref(packet.get());
    }
    return conversion.finish();
}

} // namespace vocto
