#include "support/AudioProbe.h"

#include "support/Programs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace vocto::audioProbe {

namespace {

/// The tools read from a file, because an MPEG-4 file keeps its index at the end.
QByteArray run(const QString& program, const QByteArray& audio, Container container, const QStringList& output)
{
    QTemporaryFile file;
    if (!file.open() || file.write(audio) != audio.size() || !file.flush())
        throw std::runtime_error("could not write the audio for " + program.toStdString());
    auto arguments = QStringList{"-v", "error"};
    if (container == Container::adts)
        arguments += {"-f", "aac"};
    arguments += program == "ffmpeg" ? QStringList{"-i", file.fileName()} : QStringList{file.fileName()};
    const auto run = runProgram(program, arguments + output);
    if (run.exitCode != 0)
        throw std::runtime_error((program + " failed: " + run.errors).toStdString());
    return run.output;
}

} // namespace

Stream probe(const QByteArray& audio, Container container)
{
    const auto answer = run("ffprobe", audio, container,
        {"-show_entries", "stream=codec_name,profile,sample_rate,channels:format=format_name", "-of", "json"});
    const auto document = QJsonDocument::fromJson(answer).object();
    const auto stream = document["streams"].toArray().at(0).toObject();
    return {document["format"].toObject()["format_name"].toString(), stream["codec_name"].toString(),
        stream["profile"].toString(), stream["sample_rate"].toString().toInt(), stream["channels"].toInt()};
}

std::vector<float> decode(const QByteArray& audio, Container container)
{
    const auto bytes = run("ffmpeg", audio, container, {"-f", "f32le", "-ac", "1", "-ar", "16000", "-"});
    std::vector<float> samples(std::size_t(bytes.size()) / sizeof(float));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
    return samples;
}

double rms(const std::vector<float>& samples)
{
    double sum = 0;
    for (const float sample : samples)
        sum += double(sample) * sample;
    return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

} // namespace vocto::audioProbe
