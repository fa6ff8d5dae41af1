#pragma once

#include <benchmark/benchmark.h>

#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

/// A figure is a counter named "name[unit]"; scripts/bench prints it as "name value unit". Benchmarks without one
/// are printed with their own time.
namespace vocto::bench {

void report(benchmark::State& state, const std::string& name, double value, const std::string& unit);

/// Turns the event loop until the condition holds; false when the time ran out first.
bool turnUntil(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(60));

double median(std::vector<double> values);

/// The thread counts worth trying on this machine: the few small ones, then every other one up to all its processors.
std::vector<int> threadCounts();
/// The median time of `work` for each thread count, taken in rounds so that every count sees the same load of the
/// machine; `setThreads` switches the engine to a count.
std::map<int, double> timesByThreads(
    const std::function<void(int)>& setThreads, const std::function<void()>& work, int rounds = 3);

/// The resident memory of this process in bytes, now and at its peak since `resetPeakMemory`.
double residentMemory();
double peakMemory();
void resetPeakMemory();

/// What this process holds that no other shares: its private pages in bytes, its open descriptors, its threads.
double privateMemory();
/// The same of another process ("self", or its id).
double privateMemoryOf(const QString& process);
/// How often the threads of a process have been woken and put to sleep, in all.
double contextSwitchesOf(const QString& process);
int openDescriptors();
int threadCount();
/// The bytes of the heap that are allocated and not yet freed.
double heapInUse();
/// Gives the system back the free memory that the allocator keeps.
void returnFreeMemory();

/// Runs the benchmarks that the command line selects; the caller has made the application they need.
int runBenchmarks(int argc, char** argv);

} // namespace vocto::bench
