#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

/// What FFmpeg's own tools make of the audio that we write.
namespace vocto::audioProbe {

struct Stream {
    QString container;
    QString codec;
    QString profile;
    int sampleRate = 0;
    int channels = 0;
};

enum class Container { file, adts };

/// Throws when ffprobe cannot read it.
Stream probe(const QByteArray& audio, Container container = Container::file);
/// The audio decoded to 16 kHz mono.
std::vector<float> decode(const QByteArray& audio, Container container = Container::file);
double rms(const std::vector<float>& samples);

} // namespace vocto::audioProbe
