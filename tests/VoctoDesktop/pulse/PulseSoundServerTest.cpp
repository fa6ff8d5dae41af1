#include "VoctoDesktop/pulse/PulseSoundServer.h"
#include "VoctoDesktop/pulse/PulseDeviceList.h"
#include "VoctoKit/audio/AudioRecorder.h"
#include "VoctoKit/base/Files.h"
#include "support/AudioProbe.h"
#include "support/FakeClock.h"
#include "support/Programs.h"
#include "support/Testing.h"

#include <QProcess>

#include <cmath>
#include <mutex>

namespace vocto {
namespace {

using audioProbe::Container;

constexpr auto speech = "/usr/share/pocketsphinx/test/data/librivox/sense_and_sensibility_01_austen_64kb-0880.wav";
constexpr double speechSeconds = 2.99;

QString run(const QString& program, const QStringList& arguments)
{
    const auto finished = runProgram(program, arguments);
    if (finished.exitCode != 0)
        throw std::runtime_error((program + " " + arguments.join(' ') + ": " + finished.errors).toStdString());
    return QString::fromUtf8(finished.output).trimmed();
}

/// The volume of a sink, in percent of its first channel.
int sinkVolume(const QString& sink)
{
    const auto answer = run("pactl", {"get-sink-volume", sink});
    const auto percent = answer.indexOf('%');
    return answer.mid(answer.lastIndexOf(' ', percent) + 1, percent - answer.lastIndexOf(' ', percent) - 1).toInt();
}

/// Speaks into the virtual microphone, sampling the level as the overlay does, until the clip has played.
void speakInto(AudioRecorder& recorder, const QString& sink = "mic_feed")
{
    QProcess player;
    player.start("paplay", {"-d", sink, speech});
    ASSERT_TRUE(eventually([&] {
        recorder.currentLevel();
        return player.state() == QProcess::NotRunning;
    }));
    ASSERT_EQ(player.exitCode(), 0) << player.readAllStandardError().toStdString();
}

TEST(PulseSoundServerTest, WithoutASoundServerTheRecorderSaysSo)
{
    PulseSoundServer server;
    SystemClock clock;
    AudioRecorder recorder(server, clock);

    EXPECT_FALSE(server.outputVolume());
    const auto failure = failureOf([&] { await(recorder.startRecording(std::nullopt)); });
    EXPECT_THAT(failure, HasText("Recording failed: Could not reach the sound server"));
    EXPECT_THAT(failure, HasText("Start PipeWire or PulseAudio, then try again."));
    EXPECT_FALSE(recorder.isRecording());
}

class PulseSoundServerOnDesktop : public testing::Test {
protected:
    PulseSoundServerOnDesktop() { run("pactl", {"set-sink-volume", "speakers", "80%"}); }

    void collectChunks()
    {
        recorder.onAudioChunk = [this](const QByteArray& chunk) {
            const std::scoped_lock lock(mutex);
            chunks += chunk;
        };
    }

    QByteArray stream() const
    {
        const std::scoped_lock lock(mutex);
        return chunks;
    }

    PulseSoundServer server;
    SystemClock clock;
    AudioRecorder recorder{server, clock};
    mutable std::mutex mutex;
    QByteArray chunks;
};

TEST_F(PulseSoundServerOnDesktop, RecordsWhatIsSaidIntoTheMicrophone)
{
    collectChunks();
    await(recorder.startRecording("mic"));
    ASSERT_TRUE(recorder.isStreamingActive());
    EXPECT_EQ(sinkVolume("speakers"), 10);
    speakInto(recorder);
    const auto recording = recorder.stopRecording();

    EXPECT_EQ(sinkVolume("speakers"), 80);
    EXPECT_TRUE(recorder.hasAudioContent());
    ASSERT_TRUE(recording);
    const auto said = audioProbe::decode(files::read(speech).value());
    const auto energy = [](const std::vector<float>& samples) {
        return std::pow(audioProbe::rms(samples), 2) * double(samples.size());
    };
    for (const auto& [audio, container] : {std::pair{*recording, Container::file}, {stream(), Container::adts}}) {
        const auto probe = audioProbe::probe(audio, container);
        EXPECT_EQ(probe.sampleRate, 16000);
        EXPECT_EQ(probe.channels, 1);
        const auto heard = audioProbe::decode(audio, container);
        EXPECT_GE(double(heard.size()) / 16000, speechSeconds);
        // All of the clip at its own loudness, whatever the silence around it.
        EXPECT_NEAR(energy(heard) / energy(said), 1, 0.2);
    }
}

TEST_F(PulseSoundServerOnDesktop, AnUnknownMicrophoneRecordsTheDefaultInputWithoutChunks)
{
    collectChunks();
    await(recorder.startRecording("no-such-microphone"));
    ASSERT_TRUE(recorder.isRecording());
    EXPECT_FALSE(recorder.isStreamingActive());
    speakInto(recorder);
    const auto recording = recorder.stopRecording();

    ASSERT_TRUE(recording);
    EXPECT_GE(double(audioProbe::decode(*recording).size()) / 16000, speechSeconds);
    EXPECT_TRUE(recorder.hasAudioContent());
    EXPECT_TRUE(stream().isEmpty());
}

TEST_F(PulseSoundServerOnDesktop, AMicrophoneUnpluggedMidwayEndsTheCaptureAndKeepsWhatWasSaid)
{
    run("pactl", {"load-module", "module-null-sink", "sink_name=usb_feed"});
    const auto module =
        run("pactl", {"load-module", "module-remap-source", "source_name=usb_mic", "master=usb_feed.monitor"});
    int interruptions = 0;
    recorder.onInterrupted = [&] { ++interruptions; };
    await(recorder.startRecording("usb_mic"));
    ASSERT_TRUE(recorder.isStreamingActive());
    speakInto(recorder, "usb_feed");
    run("pactl", {"unload-module", module});
    ASSERT_TRUE(eventually([&] { return interruptions == 1; }));

    const auto recording = recorder.stopRecording();
    ASSERT_TRUE(recording);
    EXPECT_GE(double(audioProbe::decode(*recording).size()) / 16000, speechSeconds);
    EXPECT_EQ(sinkVolume("speakers"), 80);
}

TEST_F(PulseSoundServerOnDesktop, AQuietOutputIsNotRaised)
{
    run("pactl", {"set-sink-volume", "speakers", "5%"});
    await(recorder.startRecording(std::nullopt));
    EXPECT_EQ(sinkVolume("speakers"), 5);
    recorder.stopRecording();
    EXPECT_EQ(sinkVolume("speakers"), 5);
}

TEST(PulseDeviceListOnDesktop, ListsTheMicrophonesAsTheyComeAndGo)
{
    FakeClock clock;
    const PulseDeviceList list(clock);
    const auto names = [&] {
        QStringList all;
        for (const auto& device : list.devices())
            all += device.uniqueID;
        return all;
    };
    ASSERT_TRUE(eventually([&] { return names().contains("mic"); }));
    EXPECT_EQ(list.state(), InputDeviceList::State::listed);
    EXPECT_EQ(list.failure(), "");
    EXPECT_THAT(list.devices(), testing::Contains(InputDevice{"mic", "VirtualMic"}));
    EXPECT_FALSE(names().contains("mic_feed.monitor"));

    const auto module = run("pactl",
        {"load-module", "module-remap-source", "source_name=headset", "master=mic_feed.monitor",
            "source_properties=device.description=Headset"});
    ASSERT_TRUE(eventually([&] { return names().contains("headset"); }));
    run("pactl", {"unload-module", module});
    ASSERT_TRUE(eventually([&] { return !names().contains("headset"); }));
}

TEST(PulseDeviceListOnDesktop, ListsTheMicrophonesOfAServerThatCameLater)
{
    const auto server = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:/nonexistent");
    FakeClock clock;
    const PulseDeviceList list(clock);
    EXPECT_EQ(list.state(), InputDeviceList::State::failed);
    server.isNull() ? qunsetenv("PULSE_SERVER") : qputenv("PULSE_SERVER", server);

    clock.advance(PulseDeviceList::retryInterval - 1ms);
    drainEvents();
    EXPECT_EQ(list.state(), InputDeviceList::State::failed) << "it tried again too soon";
    clock.advance(1ms);
    ASSERT_TRUE(eventually([&] { return list.state() == InputDeviceList::State::listed; }));
    EXPECT_THAT(list.devices(), testing::Contains(InputDevice{"mic", "VirtualMic"}));
    EXPECT_EQ(list.failure(), "");
}

TEST(PulseDeviceList, SaysWhyItHasNoListWithoutASoundServer)
{
    FakeClock clock;
    const PulseDeviceList list(clock);
    ASSERT_TRUE(eventually([&] { return list.state() != InputDeviceList::State::loading; }));
    EXPECT_EQ(list.state(), InputDeviceList::State::failed);
    EXPECT_NE(list.failure(), "");
    EXPECT_TRUE(list.devices().empty());
}

} // namespace
} // namespace vocto
