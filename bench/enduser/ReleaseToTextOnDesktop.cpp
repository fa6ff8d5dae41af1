// What the user waits for after a dictation: the built program on a headless desktop, speech played into its
// microphone while the hotkey is held, from the key's release to the first byte of text in a terminal, on this
// machine's model and through the local service, beside a bare `whisper_full` of the same audio in the same run. Each
// round takes every case once, so that all of them see the same load; the figures are the rounds' medians. It prints
// one "figure NAME VALUE UNIT" line per figure; scripts/bench --end-to-end runs it.

#include "ProgramRig.h"

#include "VoctoKit/data/Constants.h"
#include "VoctoLocal/models/ModelFolders.h"
#include "VoctoLocal/models/ModelScan.h"
#include "VoctoLocal/speech/AudioConverter.h"
#include "VoctoLocal/speech/SpeechPipeline.h"
#include "speech/BareWhisper.h"
#include "support/Models.h"
#include "support/WordErrorRate.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <map>
#include <random>

namespace vocto::e2e {
namespace {

const QString speechData = "/usr/share/pocketsphinx/test/data/";

struct Recording {
    QString name;
    QString wav;
    std::vector<float> samples;
    QString words;
};

/// Mono 16-bit WAV at the model's rate, for the player.
void writeWav(const QString& path, const std::vector<float>& samples)
{
    QByteArray data;
    data.reserve(qsizetype(samples.size()) * 2);
    for (const auto sample : samples) {
        const auto value = qToLittleEndian(qint16(std::clamp(sample, -1.0F, 1.0F) * 32767));
        data.append(reinterpret_cast<const char*>(&value), 2);
    }
    const auto field32 = [](quint32 value) {
        value = qToLittleEndian(value);
        return QByteArray(reinterpret_cast<const char*>(&value), 4);
    };
    const auto field16 = [](quint16 value) {
        value = qToLittleEndian(value);
        return QByteArray(reinterpret_cast<const char*>(&value), 2);
    };
    constexpr quint32 rate = AudioConverter::sampleRate;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("RIFF" + field32(quint32(36 + data.size())) + "WAVEfmt " + field32(16) + field16(1) + field16(1)
        + field32(rate) + field32(rate * 2) + field16(2) + field16(16) + "data" + field32(quint32(data.size())) + data);
}

/// Human speech of about that many seconds: clips of one book one after the other with a breath of quiet room noise
/// between them, as a dictation of several sentences sounds.
Recording recordingOf(const QString& name, double seconds, const QString& folder)
{
    const QString book = speechData + "librivox/sense_and_sensibility_01_austen_64kb-";
    const std::vector<std::pair<QString, QString>> clips{
        {book + "0880.wav", "he was not an ill disposed young man"},
        {book + "0870.wav",
            "and Mr. John Dashwood had then leisure to consider how much there might be prudently in his power to do "
            "for them"},
        {book + "0890.wav", "unless to be rather cold hearted and rather selfish is to be ill disposed"},
        {book + "0920.wav",
            "had he married a more amiable woman he might have been made still more respectable than he was"},
        {book + "0930.wav", "he might even have been made amiable himself"},
    };
    constexpr double pause = 0.8;
    std::minstd_rand noise(7);
    std::uniform_real_distribution<float> hiss(-0.002F, 0.002F);
    Recording recording{name, QDir(folder).filePath(name + ".wav"), {}, {}};
    for (std::size_t index = 0;
        recording.samples.empty() || double(recording.samples.size()) < (seconds - 1) * AudioConverter::sampleRate;
        ++index) {
        if (!recording.samples.empty())
            for (int sample = 0; sample < int(pause * AudioConverter::sampleRate); ++sample)
                recording.samples.push_back(hiss(noise));
        const auto& [file, words] = clips[index % clips.size()];
        const auto samples = AudioConverter::loadSamples(file);
        recording.samples.insert(recording.samples.end(), samples.begin(), samples.end());
        recording.words += words + ' ';
    }
    writeWav(recording.wav, recording.samples);
    return recording;
}

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values.empty() ? 0 : values[values.size() / 2];
}

void print(const QString& name, double value, const char* unit)
{
    std::printf("figure %s %.6g %s\n", qPrintable(name), value, unit);
    std::fflush(stdout);
}

class ReleaseToTextOnDesktop : public ProgramRig {
protected:
    enum class Road { onDevice, server };

    /// The model that the service uses, installed as a download from the Models page leaves it.
    void installSpeechModel()
    {
        const auto folders = ModelFolders::at();
        const auto folder = folders.speechModelFolder("ggerganov/whisper.cpp", "openai_whisper-base");
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::copy(requireModel(speechModel), folder + "/ggml-base.bin"));
        Preferences choices(Preferences::standardPath());
        choices.set<QString>(speechModelPathKey("openai_whisper-base"), folder);
        choices.set<QString>("activeSpeechModelId", "openai_whisper-base");
    }

    /// Vocto started afresh on that road, with one dictation behind it, so that nothing is loaded at first use.
    std::unique_ptr<Terminal> startOn(Road road)
    {
        if (vocto.state() != QProcess::NotRunning)
            stopVocto();
        Preferences suite(Preferences::suitePath(VoctoConstants::appGroupID));
        suite.set<bool>("useLocalTranscription", road == Road::onDevice);
        // What the recognition waited for at each release, in Vocto's log.
        QProcessEnvironment logging;
        logging.insert("QT_LOGGING_RULES", "com.marden.vocto.local-stt.debug=true");
        startVocto(logging);
        if (road == Road::onDevice) {
            QByteArray printed;
            EXPECT_TRUE(eventually(
                [&] {
                    printed += vocto.readAll();
                    return printed.contains("Dictation is transcribed on this machine");
                },
                std::chrono::minutes(3)))
                << printed.toStdString();
        }
        // A terminal of its own: it takes the focus from Vocto's window.
        auto terminal = std::make_unique<Terminal>();
        EXPECT_TRUE(eventually([&] { return terminal->isReady(); }));
        dictateTimed(*terminal, m_warmUp);
        return terminal;
    }

    /// From the release of the key to the first byte in the terminal, in milliseconds.
    double dictateTimed(const Terminal& terminal, const Recording& recording)
    {
        const auto before = terminal.text().toUtf8().size();
        keyDown("alt+space");
        EXPECT_TRUE(eventually([] { return microphoneInUse(); })) << vocto.readAll().toStdString();
        EXPECT_TRUE(speak(recording.wav));
        QElapsedTimer sinceRelease;
        sinceRelease.start();
        keyUp("alt+space");
        double waited = -1;
        EXPECT_TRUE(eventually(
            [&] {
                if (terminal.text().toUtf8().size() <= before)
                    return false;
                waited = double(sinceRelease.nsecsElapsed()) / 1e6;
                return true;
            },
            std::chrono::minutes(3)))
            << "no text arrived for " << recording.name.toStdString() << ": " << vocto.readAll().toStdString();
        // The rest of the text, and the engine idle again, before the next dictation.
        EXPECT_TRUE(eventually([&] { return !microphoneInUse() && !overlayShown(); }));
        heard = QString::fromUtf8(terminal.text().toUtf8().mid(before));
        for (const auto& line : QString::fromUtf8(vocto.readAll()).split('\n'))
            if (line.contains("At the release"))
                std::fprintf(stderr, "%s: %s\n", qPrintable(recording.name), qPrintable(line.trimmed()));
        return waited;
    }

    Recording m_warmUp;
    /// What the last dictation typed.
    QString heard;
};

TEST_F(ReleaseToTextOnDesktop, Figures)
{
    QTemporaryDir folder;
    m_warmUp = recordingOf("warm-up", 3, folder.path());
    std::vector<Recording> recordings{recordingOf("3s", 3, folder.path()), recordingOf("10s", 10, folder.path()),
        recordingOf("30s", 30, folder.path())};
    // Five minutes of speech make a round five times as long.
    if (qEnvironmentVariableIsSet("VOCTO_BENCH_300S"))
        recordings.push_back(recordingOf("300s", 300, folder.path()));
    const int rounds =
        qEnvironmentVariableIntValue("VOCTO_BENCH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("VOCTO_BENCH_ROUNDS") : 3;
    installSpeechModel();
    startVocto();
    signIn();
    bench::BareWhisper bare(requireModel(speechModel), SpeechPipeline::threadCount());

    std::map<QString, std::vector<double>> times, errors;
    for (int round = 0; round < rounds; ++round) {
        // Each road goes first in every other round.
        for (const auto road :
            round % 2 == 0 ? std::array{Road::onDevice, Road::server} : std::array{Road::server, Road::onDevice}) {
            const auto terminal = startOn(road);
            for (const auto& recording : recordings) {
                const auto name = QString(road == Road::onDevice ? "ondevice_" : "server_") + recording.name;
                times[name].push_back(dictateTimed(*terminal, recording));
                errors[name].push_back(100 * wordErrorRate(recording.words, heard));
                std::fprintf(stderr, "round %d %s %.0f ms: %s\n", round, qPrintable(name), times[name].back(),
                    qPrintable(heard));
            }
        }
        for (const auto& recording : recordings) {
            QElapsedTimer timer;
            timer.start();
            bare.transcribe(recording.samples, "en");
            times["bare_" + recording.name].push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    for (const auto& [name, values] : times)
        print("e2e_release_to_text_" + name, median(values), "ms");
    for (const auto& [name, values] : errors)
        print("e2e_wer_" + name, median(values), "%");
    for (const QString road : {"ondevice", "server"}) {
        print("e2e_goal_30s_over_3s_" + road, median(times[road + "_30s"]) / median(times[road + "_3s"]), "x");
        // One road's lengths follow each other within a minute: their ratio in each round is spared the machine's
        // slower swings of load, which the medians of the lengths apart are not.
        std::vector<double> ratios;
        for (std::size_t round = 0; round < times[road + "_3s"].size(); ++round)
            ratios.push_back(times[road + "_30s"][round] / times[road + "_3s"][round]);
        print("e2e_goal_30s_over_3s_" + road + "_within_rounds", median(ratios), "x");
        print("e2e_goal_3s_over_bare_" + road, median(times[road + "_3s"]) / median(times["bare_3s"]), "x");
    }
    print("e2e_rounds", rounds, "rounds");
}

} // namespace
} // namespace vocto::e2e
