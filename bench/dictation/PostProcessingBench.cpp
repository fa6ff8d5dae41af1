#include "VoctoKit/data/ModelContainer.h"
#include "VoctoKit/dictation/PostProcessing.h"
#include "support/Bench.h"

#include <QTemporaryDir>

namespace vocto {
namespace {

/// A made-up word for each number, so that every rule and snippet has a name of its own.
QString word(int number)
{
    static const QStringList syllables{"ka", "lo", "mi", "ne", "su", "ta", "vo", "ri", "ze", "pu"};
    QString text;
    for (int rest = number + 1; rest > 0; rest /= 10)
        text += syllables[rest % 10];
    return text;
}

/// A dictation of so many words, with the name of one of so many snippets for every fiftieth, taken in turn.
QString dictationText(int words, int snippets)
{
    QStringList text;
    for (int index = 0; index < words; ++index)
        text.append(index % 50 == 0 ? "snip" + word(index / 50 % std::max(snippets, 1)) : word(index));
    return text.join(' ');
}

/// One dictation's text through the dictionary rules and the snippets, with one rule for every seventh word and a
/// snippet's name for every fiftieth.
void postProcessing(benchmark::State& state)
{
    const auto words = int(state.range(0));
    const auto rules = int(state.range(1));
    const auto snippets = int(state.range(2));
    QTemporaryDir folder;
    auto container = ModelContainer::open(folder.path());
    DictionaryStore dictionary(container.mainContext());
    SnippetStore snippetStore(container.mainContext());
    dictionary.transaction([&] {
        for (int index = 0; index < rules; ++index)
            dictionary.insert(
                {.text = word(index * 7) + " | " + word(index * 7 + 3), .replacement = word(index).toUpper()});
    });
    snippetStore.transaction([&] {
        for (int index = 0; index < snippets; ++index)
            snippetStore.insert({.name = "snip" + word(index), .content = "the text of snippet " + word(index)});
    });
    const auto input = dictationText(words, snippets);

    const PostProcessor processor(dictionary, snippetStore);
    const auto spellChecker = std::make_shared<NoopSpellChecker>();
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto processed = processor.process(input, spellChecker, Language::english, SpellCheck::off);
        bench::turnUntil([&] { return processed.isReady(); });
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    bench::report(state,
        "post_processing." + std::to_string(words) + "_words_" + std::to_string(rules) + "_rules_"
            + std::to_string(snippets) + "_snippets",
        bench::median(times), "ms");
}
// The figure, then each input doubled alone, to show that the time grows linearly in each; then a dictionary that
// grows tenfold, to show that a dictation's cost follows the text and not the dictionary; then a text that grows
// tenfold twice, with the rules and without, beside the floor of the same length.
BENCHMARK(postProcessing)
    ->Args({1000, 1000, 200})
    ->Args({2000, 1000, 200})
    ->Args({1000, 2000, 200})
    ->Args({1000, 1000, 400})
    ->Args({100, 1000, 20})
    ->Args({100, 10000, 20})
    ->Args({100, 30000, 20})
    ->Args({10000, 1000, 200})
    ->Args({100000, 1000, 200})
    ->Args({1000, 0, 200})
    ->Args({10000, 0, 200})
    ->Args({100000, 0, 200})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

/// The floor: the same text case-folded once, which every search that ignores case has to do.
void caseFolding(benchmark::State& state)
{
    const auto words = int(state.range(0));
    const auto input = dictationText(words, 200);
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(input.toCaseFolded());
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    bench::report(
        state, "post_processing_floor.case_folding_" + std::to_string(words) + "_words", bench::median(times), "ms");
}
BENCHMARK(caseFolding)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vocto
