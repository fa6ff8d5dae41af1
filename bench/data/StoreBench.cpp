#include "VoctoKit/data/DictionaryStore.h"
#include "VoctoKit/data/ModelContainer.h"
#include "VoctoKit/data/Preferences.h"
#include "VoctoKit/data/TranscriptionStore.h"
#include "support/Bench.h"

#include <QTemporaryDir>

namespace vocto {
namespace {

using Stopwatch = std::chrono::steady_clock;

double millisecondsSince(Stopwatch::time_point start)
{
    return std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count();
}

template <typename T>
T awaitTask(Task<T> task)
{
    if (!bench::turnUntil([&] { return task.isReady(); }))
        throw std::runtime_error("the store never answered");
    return task.operator co_await().await_resume();
}

Transcription sampleTranscription(int index)
{
    const auto text = QString("dictated sentence number %1 with a few more words in it").arg(index);
    return {.rawText = text, .formattedText = text + '.', .createdAt = QDateTime::currentDateTimeUtc().addSecs(-index)};
}

/// A save on the main thread holds up the interface for its whole length.
void stores(benchmark::State& state)
{
    for ([[maybe_unused]] auto _ : state) {
        const QTemporaryDir folder;
        auto container = ModelContainer::open(folder.path());
        DictionaryStore dictionary(container.mainContext());
        TranscriptionStore history(container);

        std::vector<double> dictionarySaves, historySaves;
        for (int index = 0; index < 200; ++index) {
            auto start = Stopwatch::now();
            dictionary.insert({.text = QString("word %1").arg(index)});
            dictionarySaves.push_back(millisecondsSince(start));
            start = Stopwatch::now();
            awaitTask(history.insert(sampleTranscription(index)));
            historySaves.push_back(millisecondsSince(start));
        }
        // The history's saves run in order, so the last one ends after all the others.
        Task<> last;
        for (int index = 200; index < 10'000; ++index)
            last = history.insert(sampleTranscription(index));
        awaitTask(std::move(last));
        auto start = Stopwatch::now();
        const auto all = awaitTask(history.fetchAll());
        const auto fetch = millisecondsSince(start);

        start = Stopwatch::now();
        auto reopened = ModelContainer::open(folder.path());
        const auto open = millisecondsSince(start);

        if (all.size() != 10'000)
            state.SkipWithError("the history lost records");
        bench::report(state, "store.dictionary_save_median", bench::median(dictionarySaves), "ms");
        bench::report(state, "store.history_save_median", bench::median(historySaves), "ms");
        bench::report(state, "store.history_fetch_10000", fetch, "ms");
        bench::report(state, "store.open_10000", open, "ms");
    }
}
BENCHMARK(stores)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Each write replaces the file and waits for the disk; each read looks whether another program wrote.
void preferences(benchmark::State& state)
{
    for ([[maybe_unused]] auto _ : state) {
        const QTemporaryDir folder;
        Preferences suite(folder.filePath("suite.json"));
        for (int key = 0; key < 40; ++key)
            suite.set(QString("setting%1").arg(key), QString("a value of some length %1").arg(key));

        std::vector<double> writes, reads;
        for (int index = 0; index < 100; ++index) {
            auto start = Stopwatch::now();
            suite.set("tone", QString("tone %1").arg(index));
            writes.push_back(millisecondsSince(start));
            start = Stopwatch::now();
            benchmark::DoNotOptimize(suite.value<QString>("tone"));
            reads.push_back(millisecondsSince(start));
        }
        bench::report(state, "preferences.write_median", bench::median(writes), "ms");
        bench::report(state, "preferences.read_median", bench::median(reads) * 1000, "us");
    }
}
BENCHMARK(preferences)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vocto
