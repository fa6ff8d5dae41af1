#include "VoctoLocal/speech/AudioConverter.h"
#include "support/Testing.h"

#include <QDataStream>
#include <QFile>

#include <cmath>

namespace vocto {
namespace {

/// A 16-bit PCM WAV file; `frame` gives each channel's value, from -1 to 1, of frame n.
QString writeWave(const QString& path, int rate, int channels, int frames, const std::function<float(int, int)>& frame)
{
    QByteArray data;
    QDataStream samples(&data, QIODevice::WriteOnly);
    samples.setByteOrder(QDataStream::LittleEndian);
    for (int index = 0; index < frames; ++index) {
        for (int channel = 0; channel < channels; ++channel)
            samples << static_cast<qint16>(std::lround(frame(index, channel) * 32767));
    }
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    const auto blockAlign = static_cast<quint16>(channels * 2);
    out.writeRawData("RIFF", 4);
    out << static_cast<quint32>(36 + data.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << static_cast<quint16>(channels) << static_cast<quint32>(rate)
        << static_cast<quint32>(rate * blockAlign) << blockAlign << quint16(16);
    out.writeRawData("data", 4);
    out << static_cast<quint32>(data.size());
    out.writeRawData(data.constData(), static_cast<int>(data.size()));
    return path;
}

class AudioConverterTest : public testing::Test {
protected:
    QTemporaryDir m_folder;
};

TEST_F(AudioConverterTest, GivesOneChannelAt16kHzWithTheChannelsAveraged)
{
    // Loud in both channels, so that a sum would clip where the average does not.
    const auto stereo = writeWave(m_folder.filePath("stereo.wav"), 48'000, 2, 48'000,
        [](int, int channel) { return channel == 0 ? 0.8F : 0.6F; });
    const auto samples = AudioConverter::loadSamples(stereo);
    ASSERT_NEAR(static_cast<double>(samples.size()), 16'000, 16);
    EXPECT_NEAR(samples[8'000], 0.7F, 0.01F);
}

TEST_F(AudioConverterTest, KeepsAudioThatIsAlreadyInShape)
{
    const auto tone = [](int index, int) { return 0.5F * std::sin(static_cast<float>(index) * 0.1F); };
    const auto mono = writeWave(m_folder.filePath("mono.wav"), 16'000, 1, 12'345, tone);
    const auto samples = AudioConverter::loadSamples(mono);
    ASSERT_EQ(samples.size(), 12'345U);
    EXPECT_NEAR(samples[100], tone(100, 0), 0.001F);
}

TEST_F(AudioConverterTest, RefusesWhatIsNoAudio)
{
    QFile text(m_folder.filePath("notes.m4a"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray("These are words, not sound.\n").repeated(200));
    text.close();
    EXPECT_THAT(failureOf([&] { AudioConverter::loadSamples(text.fileName()); }),
        testing::AllOf(HasText("Could not read the audio file"), HasText("notes.m4a")));
    EXPECT_THAT(
        failureOf([&] { AudioConverter::loadSamples(m_folder.filePath("missing.wav")); }), HasText("No such file"));
}

} // namespace
} // namespace vocto
