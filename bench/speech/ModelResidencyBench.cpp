#include "VoctoLocal/speech/AudioConverter.h"
#include "VoctoLocal/speech/SpeechPipeline.h"
#include "support/Bench.h"

#include <QProcess>

namespace vocto {
namespace {

template <typename T>
T finish(Task<T> task)
{
    if (!bench::turnUntil([&] { return task.isReady(); }, std::chrono::minutes(10)))
        throw std::runtime_error("the speech pipeline never answered");
    return task.operator co_await().await_resume();
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// What keeping the speech model loaded between dictations costs in memory, against what loading it for each
/// dictation would add to the wait: a user who dictates every few minutes meets one or the other every time.
void modelResidency(benchmark::State& state)
{
    QProcess fetch;
    fetch.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    fetch.start(VOCTO_SOURCE_DIR "/scripts/fetch-model", {"openai/whisper-base"});
    fetch.waitForFinished(-1);
    if (fetch.exitCode() != 0) {
        state.SkipWithError("the speech model could not be fetched");
        return;
    }
    const auto model = QString::fromUtf8(fetch.readAllStandardOutput()).trimmed();
    const auto samples = AudioConverter::loadSamples(
        "/usr/share/pocketsphinx/test/data/librivox/sense_and_sensibility_01_austen_64kb-0880.wav");
    const SpeechRequest request{.mainLanguage = Language::english};
    for ([[maybe_unused]] auto _ : state) {
        const auto without = bench::privateMemory();
        std::vector<double> loads;
        std::vector<double> firsts;
        std::vector<double> warm;
        for (int round = 0; round < 3; ++round) {
            auto start = std::chrono::steady_clock::now();
            auto pipeline = finish(SpeechPipeline::load(model));
            loads.push_back(millisecondsSince(start));
            start = std::chrono::steady_clock::now();
            finish(pipeline->transcribe(samples, request));
            firsts.push_back(millisecondsSince(start));
            start = std::chrono::steady_clock::now();
            finish(pipeline->transcribe(samples, request));
            warm.push_back(millisecondsSince(start));
            if (round == 2)
                bench::report(state, "speech_model.idle_private_memory_kept", bench::privateMemory() / 1e6, "MB");
        }
        bench::report(state, "speech_model.idle_private_memory_released", without / 1e6, "MB");
        bench::report(state, "speech_model.load", bench::median(loads), "ms");
        bench::report(state, "speech_model.first_dictation_after_load", bench::median(firsts), "ms");
        bench::report(state, "speech_model.dictation_kept_loaded", bench::median(warm), "ms");
    }
}
BENCHMARK(modelResidency)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vocto
