#include "BareWhisper.h"
#include "VoctoKit/audio/AacEncoder.h"
#include "VoctoKit/audio/AdtsHeader.h"
#include "VoctoLocal/speech/AudioConverter.h"
#include "VoctoLocal/speech/DictionaryLogitsFilter.h"
#include "VoctoLocal/speech/LiveRecognition.h"
#include "VoctoLocal/speech/SpeechPipeline.h"
#include "VoctoLocal/speech/SpeechStretches.h"
#include "support/Bench.h"
#include "support/WordErrorRate.h"

#include "transcription/PipelineTranscriber.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <random>
#include <thread>

namespace vocto {
namespace {

using enum Language;

struct Clip {
    std::vector<float> samples;
    QString words;
};

/// Human speech of up to 10 s with what was said, from Debian's pocketsphinx-testdata.
std::vector<Clip> shortClips()
{
    const QString data = "/usr/share/pocketsphinx/test/data/";
    const QString book = data + "librivox/sense_and_sensibility_01_austen_64kb-";
    const std::vector<std::pair<QString, QString>> files{
        {book + "0870.wav",
            "and Mr. John Dashwood had then leisure to consider how much there might be prudently in "
            "his power to do for them"},
        {book + "0880.wav", "he was not an ill disposed young man"},
        {book + "0890.wav", "unless to be rather cold hearted and rather selfish is to be ill disposed"},
        {book + "0920.wav",
            "had he married a more amiable woman he might have been made still more respectable "
            "than he was"},
        {book + "0930.wav", "he might even have been made amiable himself"},
        {data + "cards/001.wav", "ten of clubs"},
        {data + "cards/002.wav", "four queen of clubs"},
        {data + "cards/003.wav", "seven of clubs"},
        {data + "cards/004.wav", "five five"},
        {data + "cards/005.wav", "eight of spades four of clubs seven of hearts"},
    };
    std::vector<Clip> clips;
    clips.reserve(files.size());
    for (const auto& [file, words] : files)
        clips.push_back({AudioConverter::loadSamples(file), words});
    return clips;
}

/// The clips one after the other, for audio longer than the short window.
Clip joined(const std::vector<Clip>& clips)
{
    Clip all;
    for (const auto& clip : clips) {
        all.samples.insert(all.samples.end(), clip.samples.begin(), clip.samples.end());
        all.words += clip.words + ' ';
    }
    return all;
}

/// Uncommon names and words, as a dictionary holds them.
QStringList hundredWords()
{
    return QString(
        "Aberystwyth Abernathy Achterberg Adebayo Aguilera Ainsworth Akinyemi Alcantara Aldridge Alvarado "
        "Amundsen Anastasiou Applewhite Arbuthnot Archambault Arkwright Ashcroft Atherton Babcock Bacigalupo "
        "Balakrishnan Baptiste Barrington Bartholomew Beauchamp Belmonte Bergstrom Bickerstaff Blackwood "
        "Bojangles Bouchard Brannigan Bridgewater Brzezinski Buchanan Calloway Carmichael Castellanos "
        "Chamberlain Chandrasekhar Cholmondeley Christiansen Cuthbertson Dabrowski Delacroix Dimitriou "
        "Donnelly Drummond Dunleavy Eckhardt Efremov Eisenberg Esterhazy Fairweather Featherstonehaugh "
        "Fitzgerald Fontaine Gallagher Garibaldi Giordano Goldsworthy Grimaldi Gunnarsson Hadjipavlou "
        "Hargreaves Hawthorne Hernandez Holloway Ignatiev Iwasaki Jablonski Jankowski Kaczmarek Kowalczyk "
        "Kristoffersen Lachlan Lafferty Lindqvist Llewellyn Lombardi Macnamara Mandelbrot Marchetti "
        "Mazurkiewicz Montgomery Nakamura Nightingale Oyelaran Pemberton Quintanilla Rasmussen Rutherford "
        "Szczepanski Thistlewaite Vanderbilt Wojciechowski Yevtushenko Zielinski Zimmerman")
        .split(' ');
}

QString fetchSpeechModel()
{
    QProcess fetch;
    fetch.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    fetch.start(VOCTO_SOURCE_DIR "/scripts/fetch-model", {"openai/whisper-base"});
    fetch.waitForFinished(-1);
    if (fetch.exitCode() != 0)
        throw std::runtime_error("the speech model could not be fetched");
    return QString::fromUtf8(fetch.readAllStandardOutput()).trimmed();
}

template <typename T>
T finish(Task<T> task)
{
    if (!bench::turnUntil([&] { return task.isReady(); }, std::chrono::minutes(10)))
        throw std::runtime_error("the speech pipeline never answered");
    return task.operator co_await().await_resume();
}

/// Times and word error rate of one way of recognising the clips; each clip is decoded three times.
struct Run {
    std::vector<double> milliseconds;
    QString expected, heard;

    void add(const Clip& clip, const std::function<QString()>& recognise)
    {
        QString text;
        for (int repetition = 0; repetition < 3; ++repetition) {
            QElapsedTimer timer;
            timer.start();
            text = recognise();
            milliseconds.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        expected += clip.words + ' ';
        heard += text + ' ';
    }

    double median() const { return bench::median(milliseconds); }
    double errorRate() const { return 100 * wordErrorRate(expected, heard); }
};

std::vector<QByteArray> adtsChunks(const std::vector<float>& samples);

struct Engines {
    std::shared_ptr<SpeechPipeline> pipeline = finish(SpeechPipeline::load(fetchSpeechModel()));
    bench::BareWhisper bare{pipeline->modelPath(), SpeechPipeline::threadCount()};

    QString ours(const Clip& clip, SpeechRequest request)
    {
        return finish(pipeline->transcribe(clip.samples, std::move(request))).text;
    }

    /// The recording's chunks handed over at once, and the key let go once they are heard, as on a machine that keeps
    /// up with the speech: the pipeline's thread does one thing after the other, so a request that hears nothing
    /// ends after them.
    QString heardWhileSpoken(const Clip& clip, const SpeechRequest& request)
    {
        const auto live = pipeline->listen(request);
        for (const auto& chunk : adtsChunks(clip.samples))
            live->hear(chunk);
        finish(pipeline->transcribe({}, request));
        return finish(live->finish()).value_or(SpeechResult{}).text;
    }
};

void compare(benchmark::State& state, Engines& engines, const std::vector<Clip>& clips, const std::string& name)
{
    for (const auto& [mode, request, language] : {std::tuple{"fixed", SpeechRequest{english, {}, {}}, "en"},
             std::tuple{"detected", SpeechRequest{automatic, {}, {}}, "auto"}}) {
        Run ours, bare;
        for (const auto& clip : clips) {
            ours.add(clip, [&] { return engines.ours(clip, request); });
            bare.add(clip, [&] { return engines.bare.transcribe(clip.samples, language); });
        }
        const auto figure = name + "." + mode;
        bench::report(state, figure, ours.median(), "ms");
        bench::report(state, figure + "_bare", bare.median(), "ms");
        bench::report(state, figure + "_ratio", ours.median() / bare.median(), "x");
        bench::report(state, figure + "_wer", ours.errorRate(), "%");
        bench::report(state, figure + "_bare_wer", bare.errorRate(), "%");
    }
}

void speechBase(benchmark::State& state)
{
    Engines engines;
    const auto clips = shortClips();
    for (auto _ : state) {
        compare(state, engines, clips, "speech.base_short");
        compare(state, engines, {joined(clips)}, "speech.base_long");
    }
    bench::report(state, "speech.threads", SpeechPipeline::threadCount(), "threads");
}
BENCHMARK(speechBase)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The bare engine on three seconds of speech with each number of threads: what the pipeline's count is chosen by.
void speechThreads(benchmark::State& state)
{
    const auto clip = AudioConverter::loadSamples(
        "/usr/share/pocketsphinx/test/data/librivox/sense_and_sensibility_01_austen_64kb-0880.wav");
    bench::BareWhisper bare(fetchSpeechModel(), 1);
    for (auto _ : state) {
        const auto times =
            bench::timesByThreads([&](int threads) { bare.setThreads(threads); }, [&] { bare.transcribe(clip, "en"); });
        for (const auto& [threads, milliseconds] : times)
            bench::report(state, "speech.bare_3s_threads_" + std::to_string(threads), milliseconds, "ms");
    }
    bench::report(state, "speech.threads", SpeechPipeline::threadCount(), "threads");
}
BENCHMARK(speechThreads)->Iterations(1)->Unit(benchmark::kMillisecond);

/// What a dictionary of a hundred names that nobody says costs ordinary speech.
void speechDictionary(benchmark::State& state)
{
    Engines engines;
    const auto clips = shortClips();
    const auto filter = std::make_shared<DictionaryLogitsFilter>(engines.pipeline->tokenizer());
    filter->updateVocabulary(hundredWords());
    for (auto _ : state) {
        Run plain, biased;
        for (const auto& clip : clips)
            plain.add(clip, [&] { return engines.ours(clip, {english, {}, {}}); });
        engines.pipeline->setLogitsFilter(
            [filter](std::span<const int> decoded, std::span<float> logits) { filter->applyBoosts(logits, decoded); });
        for (const auto& clip : clips)
            biased.add(clip, [&] { return engines.ours(clip, {english, {}, {}}); });
        engines.pipeline->setLogitsFilter({});
        bench::report(state, "speech.dictionary_none_wer", plain.errorRate(), "%");
        bench::report(state, "speech.dictionary_100_wer", biased.errorRate(), "%");
        bench::report(state, "speech.dictionary_100_ratio", biased.median() / plain.median(), "x");
    }
}
BENCHMARK(speechDictionary)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The clips one after the other with a pause of quiet room noise after each, from the first again until the audio
/// lasts `seconds`; one pass through them is speech that does not repeat itself.
Clip spoken(const std::vector<Clip>& clips, double seconds)
{
    constexpr double pause = 0.8;
    std::minstd_rand noise(7);
    std::uniform_real_distribution<float> hiss(-0.002F, 0.002F);
    Clip all;
    for (std::size_t index = 0; double(all.samples.size()) < (seconds - 1) * AudioConverter::sampleRate; ++index) {
        const auto& clip = clips[index % clips.size()];
        if (!all.samples.empty())
            for (int sample = 0; sample < int(pause * AudioConverter::sampleRate); ++sample)
                all.samples.push_back(hiss(noise));
        all.samples.insert(all.samples.end(), clip.samples.begin(), clip.samples.end());
        all.words += clip.words + ' ';
    }
    return all;
}

/// The recording as the microphone's encoder sends it: one ADTS frame of 64 ms at a time.
std::vector<QByteArray> adtsChunks(const std::vector<float>& samples)
{
    constexpr int bitRate = 64000;
    AacEncoder encoder(bitRate);
    std::vector<QByteArray> chunks;
    const auto sink = [&](const AVPacket& packet) {
        const auto header = ADTSHeader::make(packet.size + ADTSHeader::size);
        QByteArray chunk(reinterpret_cast<const char*>(header.data()), ADTSHeader::size);
        chunk.append(reinterpret_cast<const char*>(packet.data), packet.size);
        chunks.push_back(chunk);
    };
    encoder.encode(samples, sink);
    encoder.finish(sink);
    return chunks;
}

/// Plays the chunks at the pace of speech, as the user speaks them with the key held.
void speakInRealTime(const std::vector<QByteArray>& chunks, const std::function<void(const QByteArray&)>& hear)
{
    const auto chunkLength = std::chrono::microseconds(1'000'000 * 1024 / AudioConverter::sampleRate);
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t index = 0; index < chunks.size(); ++index) {
        std::this_thread::sleep_until(start + chunkLength * (index + 1));
        hear(chunks[index]);
    }
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// From the key's release to the text, with the recording heard while it was spoken: on this machine's pipeline,
/// and on the local service's transcriber as its socket feeds it the streamed chunks.
struct Roads {
    Engines& engines;
    std::unique_ptr<local::PipelineTranscriber> service =
        finish(local::PipelineTranscriber::load(engines.pipeline->modelPath()));

    std::pair<double, QString> onDevice(const std::vector<QByteArray>& chunks, const SpeechRequest& request)
    {
        const auto live = engines.pipeline->listen(request);
        speakInRealTime(chunks, [&](const QByteArray& chunk) { live->hear(chunk); });
        const auto released = std::chrono::steady_clock::now();
        const auto result = finish(live->finish());
        const auto time = millisecondsSince(released);
        if (!result)
            throw std::runtime_error("the recording was not heard while it was spoken");
        return {time, result->text};
    }

    std::pair<double, QString> server(const std::vector<QByteArray>& chunks, const QString& language)
    {
        local::TranscriptionRequest request;
        request.container = local::TranscriptionRequest::Container::adts;
        request.mainLanguage = language;
        const auto live = service->listen(request);
        speakInRealTime(chunks, [&](const QByteArray& chunk) {
            request.audio += chunk;
            live->hear(chunk);
        });
        const auto released = std::chrono::steady_clock::now();
        const auto text = finish(live->finish(request)).text;
        return {millisecondsSince(released), text};
    }
};

/// Key release to text for speech of each length on both roads, beside a bare `whisper_full` of the same audio, and
/// the word errors of recognition while speaking against decoding the whole recording. The goal's lengths are heard
/// in rounds, each of which takes every length once on both roads, so that all of them see the same load.
void releaseToText(benchmark::State& state)
{
    Engines engines;
    Roads roads{engines};
    const auto clips = shortClips();
    // One clip of 3 s; the others joined, the longest ten times over and once without repeating itself.
    std::vector<std::pair<std::string, Clip>> recordings{{"3s", clips[1]}, {"10s", spoken(clips, 10)},
        {"30s", spoken(clips, 30)}, {"unrepeated", spoken(clips, 40)}, {"300s", spoken(clips, 300)}};
    constexpr std::size_t roundLengths = 3;
    constexpr int rounds = 3;
    std::map<std::string, double> figures;
    for (auto _ : state) {
        std::map<std::string, Run> ondevice, server;
        const auto hear = [&](const std::string& name, const Clip& clip) {
            const auto chunks = adtsChunks(clip.samples);
            auto [time, text] = roads.onDevice(chunks, {english, {}, {}});
            ondevice[name].milliseconds.push_back(time);
            ondevice[name].expected = clip.words, ondevice[name].heard = text;
            std::tie(time, text) = roads.server(chunks, "en");
            server[name].milliseconds.push_back(time);
            server[name].expected = clip.words, server[name].heard = text;
        };
        for (int round = 0; round < rounds; ++round)
            for (std::size_t index = 0; index < roundLengths; ++index)
                hear(recordings[index].first, recordings[index].second);
        for (const auto& [name, clip] : recordings) {
            if (!ondevice.contains(name))
                hear(name, clip);
            Run bare, whole;
            // The bare engine and the whole recording decoded after the release, on the same samples.
            bare.add(clip, [&] { return engines.bare.transcribe(clip.samples, "en"); });
            whole.add(clip, [&] { return engines.ours(clip, {english, {}, {}}); });
            // A run takes many minutes of speech: each figure is shown as soon as it is known.
            const auto show = [&](const std::string& what, double value, const std::string& unit) {
                auto figure = what;
                figure += "_" + name;
                bench::report(state, figure, value, unit);
                std::fprintf(stderr, "%s_%s %.6g %s\n", what.c_str(), name.c_str(), value, unit.c_str());
            };
            show("release_to_text_ondevice", ondevice[name].median(), "ms");
            show("release_to_text_server", server[name].median(), "ms");
            show("bare_whisper", bare.median(), "ms");
            show("whole_recording", whole.median(), "ms");
            show("wer_ondevice", ondevice[name].errorRate(), "%");
            show("wer_server", server[name].errorRate(), "%");
            show("wer_bare_whisper", bare.errorRate(), "%");
            show("wer_whole_recording", whole.errorRate(), "%");
            if (name == "300s" || name == "unrepeated")
                std::fprintf(stderr, "heard_%s: %s\nbare_%s: %s\n", name.c_str(), qPrintable(ondevice[name].heard),
                    name.c_str(), qPrintable(bare.heard));
            figures["ondevice_" + name] = ondevice[name].median();
            figures["server_" + name] = server[name].median();
            figures["bare_" + name] = bare.median();
        }
        for (const std::string road : {"ondevice", "server"}) {
            bench::report(state, "goal_30s_over_3s_" + road, figures[road + "_30s"] / figures[road + "_3s"], "x");
            bench::report(state, "goal_3s_over_bare_" + road, figures[road + "_3s"] / figures["bare_3s"], "x");
        }
    }
    bench::report(state, "speech.threads", SpeechPipeline::threadCount(), "threads");
}
BENCHMARK(releaseToText)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Where the stretches of a recording begin, in seconds, for the figures' log.
std::string cuts(std::span<const float> samples, const std::vector<std::span<const float>>& stretches)
{
    std::string text;
    for (const auto stretch : stretches)
        text += std::to_string(double(stretch.data() - samples.data()) / AudioConverter::sampleRate).substr(0, 5) + " ";
    return text;
}

/// The cuts that recognition while speaking makes as the chunks come in.
std::vector<std::span<const float>> liveStretches(std::span<const float> samples)
{
    std::vector<std::span<const float>> stretches;
    std::size_t start = 0;
    for (std::size_t heard = 1024; start < samples.size(); heard = std::min(heard + 1024, samples.size())) {
        while (const auto cut = SpeechStretches::nextCut(samples.subspan(start, heard - start))) {
            stretches.push_back(samples.subspan(start, *cut));
            start += *cut;
        }
        if (heard == samples.size()) {
            if (start < samples.size())
                stretches.push_back(samples.subspan(start));
            break;
        }
    }
    return stretches;
}

/// Word errors of long speech on both ways of hearing it, beside the bare engine on the same audio: the recording
/// heard while it is spoken (its chunks handed over at once, which cuts it where real time would) and the recording
/// decoded as a whole.
void longSpeech(benchmark::State& state)
{
    Engines engines;
    const auto clips = shortClips();
    std::vector<std::pair<std::string, Clip>> recordings{
        {"joined", joined(clips)}, {"unrepeated", spoken(clips, 40)}, {"300s", spoken(clips, 300)}};
    std::string ends;
    double end = 0;
    for (const auto& clip : clips)
        ends += std::to_string(end += double(clip.samples.size()) / AudioConverter::sampleRate).substr(0, 5) + " ";
    std::fprintf(stderr, "clip_ends_joined: %s\n", ends.c_str());
    for (auto _ : state) {
        for (const auto& [name, clip] : recordings) {
            const auto heard = engines.heardWhileSpoken(clip, {english, {}, {}});
            const auto whole = engines.ours(clip, {english, {}, {}});
            const auto bare = engines.bare.transcribe(clip.samples, "en");
            const auto show = [&](const std::string& what, const QString& text) {
                const auto rate = 100 * wordErrorRate(clip.words, text);
                auto figure = "long_speech_wer_" + what;
                figure += "_" + name;
                bench::report(state, figure, rate, "%");
                std::fprintf(stderr, "long_speech_wer_%s_%s %.3g %%\n  %s\n", what.c_str(), name.c_str(), rate,
                    qPrintable(text));
            };
            show("live", heard);
            show("whole", whole);
            show("bare", bare);
            std::fprintf(stderr, "cuts_live_%s: %s\ncuts_whole_%s: %s\n", name.c_str(),
                cuts(clip.samples, liveStretches(clip.samples)).c_str(), name.c_str(),
                cuts(clip.samples, SpeechStretches::split(clip.samples)).c_str());
        }
    }
}
BENCHMARK(longSpeech)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The clips in the given order, with a pause of quiet room noise of that many seconds between them.
Clip inOrder(const std::vector<Clip>& clips, const std::vector<std::size_t>& order, double pause)
{
    std::minstd_rand noise(11);
    std::uniform_real_distribution<float> hiss(-0.002F, 0.002F);
    Clip all;
    for (const auto index : order) {
        if (!all.samples.empty())
            for (int sample = 0; sample < int(pause * AudioConverter::sampleRate); ++sample)
                all.samples.push_back(hiss(noise));
        all.samples.insert(all.samples.end(), clips[index].samples.begin(), clips[index].samples.end());
        all.words += clips[index].words + ' ';
    }
    return all;
}

/// Word errors of long speech that is not one arrangement of the clips alone: the same ten clips joined in other
/// orders, with and without pauses, heard while spoken (chunks handed over at once), decoded whole, and by the bare
/// engine, each recording and all of them together.
void joinedOrders(benchmark::State& state)
{
    Engines engines;
    const auto clips = shortClips();
    const auto shuffled = [](unsigned seed) {
        std::vector<std::size_t> order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        std::shuffle(order.begin(), order.end(), std::minstd_rand(seed));
        return order;
    };
    const std::vector<std::pair<std::string, Clip>> recordings{
        {"given", inOrder(clips, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0)},
        {"reversed", inOrder(clips, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, 0)},
        {"cards_first", inOrder(clips, {5, 6, 7, 8, 9, 0, 1, 2, 3, 4}, 0)},
        {"interleaved", inOrder(clips, {0, 5, 1, 6, 2, 7, 3, 8, 4, 9}, 0)},
        {"shuffled_1", inOrder(clips, shuffled(1), 0)},
        {"shuffled_2", inOrder(clips, shuffled(2), 0)},
        {"shuffled_3_pauses_0.4s", inOrder(clips, shuffled(3), 0.4)},
        {"shuffled_4_pauses_1.5s", inOrder(clips, shuffled(4), 1.5)},
    };
    for (auto _ : state) {
        std::map<std::string, double> errors;
        double words = 0;
        for (const auto& [name, clip] : recordings) {
            const auto count = double(clip.words.split(' ', Qt::SkipEmptyParts).size());
            words += count;
            for (const auto& [way, text] : {std::pair{"live", engines.heardWhileSpoken(clip, {english, {}, {}})},
                     std::pair{"whole", engines.ours(clip, {english, {}, {}})},
                     std::pair{"bare", engines.bare.transcribe(clip.samples, "en")}}) {
                const auto rate = 100 * wordErrorRate(clip.words, text);
                errors[way] += rate * count / 100;
                bench::report(state, "joined_wer_" + std::string(way) + "_" + name, rate, "%");
                std::fprintf(stderr, "joined_wer_%s_%s %.3g %%\n  %s\n", way, name.c_str(), rate, qPrintable(text));
            }
        }
        for (const auto& [way, count] : errors)
            bench::report(state, "joined_wer_" + way + "_all", 100 * count / words, "%");
    }
}
BENCHMARK(joinedOrders)->Iterations(1)->Unit(benchmark::kMillisecond);

/// A recording of lines of one game level's dialogue, with the script's text of what was said.
struct Dialogue {
    std::string name;
    Clip clip;
};

/// Human speech of other voices and languages: the spoken dialogue of Debian's fillets-ng-data-cs (Czech) and
/// fillets-ng-data-nl (Dutch), with the lines' texts from fillets-ng-data's scripts. Each level's lines are joined
/// in the script's order, with a short pause between speakers, into recordings of at most `longest` seconds; what
/// is shorter than a few words' worth is left out. The levels go in the order of their names until `total` seconds.
std::vector<Dialogue> dialogues(const QString& language, double longest, double total)
{
    const QString root = "/usr/share/games/fillets-ng/";
    static const QRegularExpression line(
        R"re(dialogId\("([^"]+)",\s*"[^"]*",\s*"(?:[^"\\]|\\.)*"\)\s*dialogStr\("((?:[^"\\]|\\.)*)"\))re");
    constexpr double pause = 0.5;
    constexpr double shortest = 10;
    std::minstd_rand noise(13);
    std::uniform_real_distribution<float> hiss(-0.002F, 0.002F);
    auto levels = QDir(root + "script").entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    std::vector<Dialogue> recordings;
    double seconds = 0;
    for (const auto& level : levels) {
        QFile script(root + "script/" + level + "/dialogs_" + language + ".lua");
        if (!script.open(QIODevice::ReadOnly))
            continue;
        Clip clip;
        int part = 0;
        const auto keep = [&] {
            if (double(clip.samples.size()) / AudioConverter::sampleRate >= shortest) {
                seconds += double(clip.samples.size()) / AudioConverter::sampleRate;
                recordings.push_back({(level + "_" + QString::number(++part)).toStdString(), std::move(clip)});
            }
            clip = {};
        };
        for (auto found = line.globalMatch(QString::fromUtf8(script.readAll())); found.hasNext();) {
            const auto match = found.next();
            const auto file = root + "sound/" + level + "/" + language + "/" + match.captured(1) + ".ogg";
            if (!QFile::exists(file))
                continue;
            const auto samples = AudioConverter::loadSamples(file);
            const auto length = double(clip.samples.size() + samples.size()) / AudioConverter::sampleRate + pause;
            if (length > longest)
                keep();
            if (!clip.samples.empty())
                for (int sample = 0; sample < int(pause * AudioConverter::sampleRate); ++sample)
                    clip.samples.push_back(hiss(noise));
            clip.samples.insert(clip.samples.end(), samples.begin(), samples.end());
            clip.words += QString(match.captured(2)).replace("\\\"", "\"") + ' ';
        }
        keep();
        if (seconds >= total)
            break;
    }
    return recordings;
}

/// Word errors of long dictations in other voices and languages, heard while spoken (chunks handed over at once),
/// decoded whole and by the bare engine, the language detected as a user in Auto has it; each language's errors
/// over all its recordings, and on how many recordings hearing while spoken made more errors than the whole.
void dialogueSpeech(benchmark::State& state)
{
    Engines engines;
    for (auto _ : state) {
        for (const auto& language : {QString("cs"), QString("nl")}) {
            std::map<std::string, double> errors;
            double words = 0;
            int worse = 0, better = 0;
            const auto recordings = dialogues(language, 60, 900);
            double seconds = 0;
            for (const auto& [name, clip] : recordings) {
                seconds += double(clip.samples.size()) / AudioConverter::sampleRate;
                const auto count = double(clip.words.split(' ', Qt::SkipEmptyParts).size());
                words += count;
                std::map<std::string, double> rates;
                for (const auto& [way, text] : {std::pair{"live", engines.heardWhileSpoken(clip, {automatic, {}, {}})},
                         std::pair{"whole", engines.ours(clip, {automatic, {}, {}})},
                         std::pair{"bare", engines.bare.transcribe(clip.samples, "auto")}}) {
                    const auto rate = 100 * wordErrorRate(clip.words, text);
                    rates[way] = rate;
                    errors[way] += rate * count / 100;
                    std::fprintf(stderr, "dialogue_wer_%s_%s_%s %.3g %%\n  %s\n", way, qPrintable(language),
                        name.c_str(), rate, qPrintable(text));
                }
                worse += rates["live"] > rates["whole"] ? 1 : 0;
                better += rates["live"] < rates["whole"] ? 1 : 0;
                std::fprintf(stderr, "  said: %s\n", qPrintable(clip.words));
            }
            const auto prefix = "dialogue_" + language.toStdString();
            for (const auto& [way, count] : errors) {
                auto figure = prefix + "_wer_";
                figure += way;
                bench::report(state, figure, 100 * count / words, "%");
            }
            bench::report(state, prefix + "_recordings", double(recordings.size()), "recordings");
            bench::report(state, prefix + "_seconds", seconds, "s");
            bench::report(state, prefix + "_words", words, "words");
            bench::report(state, prefix + "_live_worse", worse, "recordings");
            bench::report(state, prefix + "_live_better", better, "recordings");
        }
    }
}
BENCHMARK(dialogueSpeech)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Human speech in Czech, from Debian's fillets-ng-data-cs: the first clips of 2 to 7 s in the order of their paths.
std::vector<std::vector<float>> czechClips()
{
    constexpr std::size_t wanted = 10;
    QStringList files;
    QDirIterator found("/usr/share/games/fillets-ng/sound", {"*.ogg"}, QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext())
        files.append(found.next());
    files.sort();
    std::vector<std::vector<float>> clips;
    for (const auto& file : files) {
        if (!file.contains("/cs/"))
            continue;
        auto samples = AudioConverter::loadSamples(file);
        const auto seconds = double(samples.size()) / AudioConverter::sampleRate;
        if (seconds >= 2 && seconds <= 7)
            clips.push_back(std::move(samples));
        if (clips.size() == wanted)
            break;
    }
    return clips;
}

/// Whether the text is written in Czech: letters that English, the languages near it and the model's
/// transliterations lack. Words that need none of them are missed.
bool looksCzech(const QString& text)
{
    static const auto letters = QString::fromUtf8("ěščřžůňťďýĚŠČŘŽŮŇŤĎÝ");
    return std::ranges::any_of(text, [](QChar letter) { return letters.contains(letter); });
}

/// Automatic language on the short clips, each spoken while the key is held, on both roads: its time after the
/// release against the fixed language's, and the word errors of both; then the Czech clips, which should come out
/// in Czech.
void releaseToTextAutomatic(benchmark::State& state)
{
    Engines engines;
    Roads roads{engines};
    const auto clips = shortClips();
    const auto czech = czechClips();
    for (auto _ : state) {
        for (const std::string road : {"ondevice", "server"}) {
            const auto speak = [&](const std::vector<QByteArray>& chunks, Language language) {
                return road == "ondevice" ? roads.onDevice(chunks, {language, {}, {}})
                                          : roads.server(chunks, isoCode(language).value_or("auto"));
            };
            Run fixed, detected;
            for (const auto& clip : clips) {
                const auto chunks = adtsChunks(clip.samples);
                auto [fixedTime, fixedText] = speak(chunks, english);
                auto [time, text] = speak(chunks, automatic);
                fixed.milliseconds.push_back(fixedTime);
                detected.milliseconds.push_back(time);
                fixed.expected += clip.words + ' ';
                fixed.heard += fixedText + ' ';
                detected.expected += clip.words + ' ';
                detected.heard += text + ' ';
            }
            const auto suffix = road == "ondevice" ? std::string() : "_" + road;
            bench::report(state, "release_to_text_auto_short" + suffix, detected.median(), "ms");
            bench::report(state, "release_to_text_fixed_short" + suffix, fixed.median(), "ms");
            bench::report(state, "release_to_text_auto_ratio" + suffix, detected.median() / fixed.median(), "x");
            bench::report(state, "wer_auto_short" + suffix, detected.errorRate(), "%");
            bench::report(state, "wer_fixed_short" + suffix, fixed.errorRate(), "%");
        }
        int inCzech = 0;
        for (const auto& clip : czech) {
            const auto text = roads.onDevice(adtsChunks(clip), {automatic, {}, {}}).second;
            inCzech += looksCzech(text) ? 1 : 0;
            std::fprintf(stderr, "czech: %s\n", qPrintable(text));
        }
        bench::report(state, "auto_czech_clips", double(czech.size()), "clips");
        bench::report(state, "auto_czech_clips_in_czech", inCzech, "clips");
    }
}
BENCHMARK(releaseToTextAutomatic)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vocto
