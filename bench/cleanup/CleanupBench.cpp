#include "BareLlama.h"
#include "VoctoLocal/cleanup/LLMHost.h"
#include "VoctoLocal/config/LocalModelsConfig.h"
#include "support/Bench.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

namespace vocto {
namespace {

QString fetchLanguageModel()
{
    QProcess fetch;
    fetch.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    fetch.start(VOCTO_SOURCE_DIR "/scripts/fetch-model", {"HuggingFaceTB/SmolLM2-135M-Instruct"});
    fetch.waitForFinished(-1);
    if (fetch.exitCode() != 0)
        throw std::runtime_error("the language model could not be fetched");
    return QString::fromUtf8(fetch.readAllStandardOutput()).trimmed();
}

/// The longest time that the main thread went without turning its event loop while it waited.
class StallMeter {
public:
    StallMeter()
    {
        m_clock.start();
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            const auto now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, static_cast<double>(now - m_last) / 1e6);
            m_last = now;
        });
        m_tick.start(2);
    }
    double longestMs() const { return m_longest; }

private:
    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    double m_longest = 0;
};

template <typename T>
T finish(Task<T> task)
{
    if (!bench::turnUntil([&] { return task.isReady(); }, std::chrono::minutes(10)))
        throw std::runtime_error("the host never answered");
    return task.operator co_await().await_resume();
}

double milliseconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

/// Our host against the bare engine on the same prompt and the same number of reply tokens.
void cleanupGeneration(benchmark::State& state)
{
    const auto& config = LocalModelsConfig::embeddedDefaults().cleanup;
    const GenerationRequest request{fetchLanguageModel(), "smollm2", config.systemPrompt, "bench",
        config.maxContextTokens,
        "so um we will meet on tuesday at the station near the old bridge and then we go to the office together "
        "where the meeting about the new budget starts at ten"};
    LLMHost host;
    for (auto _ : state) {
        std::optional<QString> reply;
        StallMeter loading;
        const auto loadMs = milliseconds([&] { reply = finish(host.generate(request)); });
        bench::report(state, "cleanup.first_request", loadMs, "ms");
        bench::report(state, "cleanup.main_thread_stall_loading", loading.longestMs(), "ms");
        if (!reply)
            throw std::runtime_error("the model gave no whole reply");

        bench::BareLlama bare(
            request.modelPath, static_cast<int>(config.maxContextTokens), LanguageModel::threadCount());
        const auto replyTokens = static_cast<int>(bare.tokenize(*reply, false).size());
        const auto prompt = bare.tokenize("<|im_start|>system\n" + request.systemPrompt
                + "<|im_end|>\n<|im_start|>user\n" + request.userText + "<|im_end|>\n<|im_start|>assistant\n",
            true);
        // Alternately, so that both see the same load of the machine.
        std::vector<double> ours, engine;
        double stall = 0;
        for (int repetition = 0; repetition < 5; ++repetition) {
            const StallMeter generating;
            ours.push_back(milliseconds([&] { finish(host.generate(request)); }));
            stall = std::max(stall, generating.longestMs());
            engine.push_back(milliseconds([&] { bare.generate(prompt, replyTokens); }));
        }
        bench::report(state, "cleanup.main_thread_stall_generating", stall, "ms");
        bench::report(state, "cleanup.prompt_tokens", static_cast<double>(prompt.size()), "tokens");
        bench::report(state, "cleanup.reply_tokens", replyTokens, "tokens");
        bench::report(state, "cleanup.generate", bench::median(ours), "ms");
        bench::report(state, "cleanup.generate_bare", bench::median(engine), "ms");
        bench::report(state, "cleanup.generate_ratio", bench::median(ours) / bench::median(engine), "x");
    }
    bench::report(state, "cleanup.threads", LanguageModel::threadCount(), "threads");
}
BENCHMARK(cleanupGeneration)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The bare engine on the cleanup's prompt and a reply of fixed length with each number of threads: what the host's
/// count is chosen by.
void cleanupThreads(benchmark::State& state)
{
    const auto& config = LocalModelsConfig::embeddedDefaults().cleanup;
    constexpr int replyTokens = 40;
    bench::BareLlama bare(fetchLanguageModel(), static_cast<int>(config.maxContextTokens), 1);
    const auto prompt = bare.tokenize("<|im_start|>system\n" + config.systemPrompt
            + "<|im_end|>\n<|im_start|>user\nso um we will meet on tuesday at the station near the old bridge and "
              "then we go to the office together<|im_end|>\n<|im_start|>assistant\n",
        true);
    for (auto _ : state) {
        const auto times = bench::timesByThreads(
            [&](int threads) { bare.setThreads(threads); }, [&] { bare.generate(prompt, replyTokens); });
        for (const auto& [threads, milliseconds] : times)
            bench::report(state, "cleanup.bare_threads_" + std::to_string(threads), milliseconds, "ms");
    }
    bench::report(state, "cleanup.threads", LanguageModel::threadCount(), "threads");
}
BENCHMARK(cleanupThreads)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vocto
