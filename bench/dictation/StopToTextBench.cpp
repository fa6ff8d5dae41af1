#include "support/Bench.h"
#include "support/DictationRig.h"

namespace vocto {
namespace {

using namespace std::chrono_literals;

/// From the key's release to the final text, on the streaming road with a service that answers at once.
void stopToText(benchmark::State& state)
{
    const std::chrono::seconds length(state.range(0));
    std::vector<double> times;
    for (auto _ : state) {
        bench::DictationRig rig(length);
        auto& engine = rig.engine;
        if (!rig.connect()) {
            state.SkipWithError("the service did not accept the socket");
            return;
        }
        std::optional<std::chrono::steady_clock::time_point> delivered;
        engine.onResult = [&](const QString&) { delivered = std::chrono::steady_clock::now(); };

        rig.speak();
        // Sped up, the microphone outruns the encoder on a busy machine; in real time it keeps pace, so the backlog
        // is let through before the key goes up.
        const auto caughtUp = std::chrono::steady_clock::now() + 200ms;
        bench::turnUntil([&] { return std::chrono::steady_clock::now() >= caughtUp; });
        const auto released = std::chrono::steady_clock::now();
        auto stop = engine.stopRecordingAndProcess();
        if (!bench::turnUntil([&] { return delivered.has_value(); })) {
            const auto reason = engine.error().value_or("no text came").toStdString();
            state.SkipWithError(reason.c_str());
            return;
        }
        times.push_back(std::chrono::duration<double, std::milli>(*delivered - released).count());
        bench::turnUntil([&] { return engine.state() == VoctoState::idle && stop.isReady(); });
    }
    bench::report(state, "stop_to_text.streaming_" + std::to_string(length.count()) + "s", bench::median(times), "ms");
}
BENCHMARK(stopToText)->Arg(5)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(stopToText)->Arg(300)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vocto
