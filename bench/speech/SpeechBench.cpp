#include "BareWhisper.h"
#include "VoctoLocal/speech/AudioConverter.h"
#include "VoctoLocal/speech/DictionaryLogitsFilter.h"
#include "VoctoLocal/speech/SpeechPipeline.h"
#include "support/Bench.h"
#include "support/WordErrorRate.h"

#include <QElapsedTimer>
#include <QProcess>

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

struct Engines {
    std::shared_ptr<SpeechPipeline> pipeline = finish(SpeechPipeline::load(fetchSpeechModel()));
    bench::BareWhisper bare{pipeline->modelPath(), SpeechPipeline::threadCount()};

    QString ours(const Clip& clip, SpeechRequest request)
    {
        return finish(pipeline->transcribe(clip.samples, std::move(request))).text;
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
    const auto threads = static_cast<int>(state.range(0));
    const Clip clip{AudioConverter::loadSamples(
                        "/usr/share/pocketsphinx/test/data/librivox/sense_and_sensibility_01_austen_64kb-0880.wav"),
        "he was not an ill disposed young man"};
    bench::BareWhisper bare(fetchSpeechModel(), threads);
    for (auto _ : state) {
        Run run;
        run.add(clip, [&] { return bare.transcribe(clip.samples, "en"); });
        bench::report(state, "speech.bare_3s_threads_" + std::to_string(threads), run.median(), "ms");
    }
    if (threads == SpeechPipeline::threadCount())
        bench::report(state, "speech.threads", threads, "threads");
}
BENCHMARK(speechThreads)->Apply(bench::eachThreadCount)->Iterations(1)->Unit(benchmark::kMillisecond);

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

} // namespace
} // namespace vocto
