#pragma once

#include "VoctoKit/base/Error.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include <memory>

/// The seam to the FFmpeg libraries, for the few source files that call them.
namespace vocto::ffmpeg {

template <typename T, auto release>
struct Releaser {
    void operator()(T* object) const { release(&object); }
};

using CodecContext = std::unique_ptr<AVCodecContext, Releaser<AVCodecContext, avcodec_free_context>>;
using Frame = std::unique_ptr<AVFrame, Releaser<AVFrame, av_frame_free>>;
using Packet = std::unique_ptr<AVPacket, Releaser<AVPacket, av_packet_free>>;
using Resampler = std::unique_ptr<SwrContext, Releaser<SwrContext, swr_free>>;

inline constexpr int recordingRate = 16000;

inline QString describe(int status)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(status, text, sizeof text);
    return QString::fromUtf8(text);
}

/// Throws for a negative status, and passes any other on.
inline int check(int status, const char* action)
{
    if (status < 0)
        throw Error(QString("Could not %1: %2").arg(action, describe(status)));
    return status;
}

} // namespace vocto::ffmpeg
