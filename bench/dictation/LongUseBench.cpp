#include "support/Bench.h"
#include "support/DictationRig.h"

namespace vocto {
namespace {

using namespace std::chrono_literals;

/// Many dictations in one process, one after another: what the process holds after the first ones, which fill the
/// caches and pools, and after all of them. Memory, descriptors and threads should stay where they were.
void longUse(benchmark::State& state)
{
    constexpr int warmUp = 50;
    const auto count = int(state.range(0));
    for (auto _ : state) {
        bench::DictationRig rig(1s);
        if (!rig.connect()) {
            state.SkipWithError("the service did not accept the socket");
            return;
        }
        int delivered = 0;
        rig.engine.onResult = [&](const QString&) { ++delivered; };
        const auto report = [&](const std::string& when) {
            // The dictation's last writes and the recorder's threads finish first. What the allocator then holds free
            // says nothing of a leak, and varies by megabytes from one dictation to the next: it goes back to the
            // system before memory is read.
            const auto settled = std::chrono::steady_clock::now() + 500ms;
            bench::turnUntil([&] { return std::chrono::steady_clock::now() >= settled; });
            bench::returnFreeMemory();
            bench::report(state, "long_use.heap_in_use_after_" + when, bench::heapInUse() / 1e6, "MB");
            bench::report(state, "long_use.private_memory_after_" + when, bench::privateMemory() / 1e6, "MB");
            bench::report(state, "long_use.descriptors_after_" + when, bench::openDescriptors(), "descriptors");
            bench::report(state, "long_use.threads_after_" + when, bench::threadCount(), "threads");
        };
        for (int dictation = 1; dictation <= count; ++dictation) {
            rig.speak();
            auto stop = rig.engine.stopRecordingAndProcess();
            if (!bench::turnUntil([&] {
                    return delivered == dictation && stop.isReady() && rig.engine.state() == VoctoState::idle;
                })) {
                const auto reason = rig.engine.error().value_or("no text came").toStdString();
                state.SkipWithError(("dictation " + std::to_string(dictation) + ": " + reason).c_str());
                return;
            }
            if (dictation == warmUp || dictation == count)
                report(std::to_string(dictation));
        }
    }
}
BENCHMARK(longUse)->Arg(500)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace vocto
