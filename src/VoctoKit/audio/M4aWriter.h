#pragma once

#include "VoctoKit/audio/Ffmpeg.h"

#include <optional>

namespace vocto {

/// An MPEG-4 audio file of the packets of one AAC encoder. Writing never throws once the file is open: the first
/// failure is kept, and the file is then incomplete.
class M4aWriter {
public:
    /// Opens an existing, empty file and writes the header. Throws when that cannot be written.
    M4aWriter(const QString& path, const AVCodecContext& encoder);

    void write(const AVPacket& packet);
    /// Writes the index and closes the file. The first failure, or none when the file is whole.
    std::optional<QString> finish();

private:
    void keep(int status);

    struct Closer {
        void operator()(AVFormatContext* format) const;
    };

    std::unique_ptr<AVFormatContext, Closer> m_format;
    AVRational m_encoderTimeBase;
    std::optional<QString> m_failure;
};

} // namespace vocto
