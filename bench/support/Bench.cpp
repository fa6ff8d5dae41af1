#include "support/Bench.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <thread>

#include <malloc.h>

namespace vocto::bench {

namespace {

/// A figure of a "Name: value [kB]" file of /proc, in bytes when it is given in kB.
double procField(const QString& path, const char* field)
{
    QFile status(path);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const auto& line : status.readAll().split('\n')) {
        if (!line.startsWith(field))
            continue;
        const auto words = line.mid(qsizetype(qstrlen(field))).simplified().split(' ');
        return words.value(0).toDouble() * (words.value(1) == "kB" ? 1024 : 1);
    }
    return 0;
}

double statusField(const char* field)
{
    return procField("/proc/self/status", field);
}

} // namespace

void report(benchmark::State& state, const std::string& name, double value, const std::string& unit)
{
    state.counters[name + "[" + unit + "]"] = value;
}

bool turnUntil(const std::function<bool()>& condition, std::chrono::seconds limit)
{
    const QDeadlineTimer deadline(limit);
    QTimer poll;
    poll.start(1);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

std::vector<int> threadCounts()
{
    const auto processors = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    std::vector<int> counts;
    for (const auto count : {1, 2, 4}) {
        if (count < processors)
            counts.push_back(count);
    }
    for (int count = 6; count < processors; count += 2)
        counts.push_back(count);
    counts.push_back(processors);
    return counts;
}

std::map<int, double> timesByThreads(
    const std::function<void(int)>& setThreads, const std::function<void()>& work, int rounds)
{
    std::map<int, std::vector<double>> times;
    for (int round = 0; round < rounds; ++round) {
        for (const auto threads : threadCounts()) {
            setThreads(threads);
            QElapsedTimer timer;
            timer.start();
            work();
            times[threads].push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
    }
    std::map<int, double> medians;
    for (auto& [threads, each] : times)
        medians[threads] = median(each);
    return medians;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::ranges::sort(values);
    const auto middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double residentMemory()
{
    return statusField("VmRSS:");
}

double peakMemory()
{
    return statusField("VmHWM:");
}

void resetPeakMemory()
{
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

double privateMemory()
{
    return privateMemoryOf("self");
}

double privateMemoryOf(const QString& process)
{
    const auto rollup = "/proc/" + process + "/smaps_rollup";
    return procField(rollup, "Private_Clean:") + procField(rollup, "Private_Dirty:");
}

double contextSwitchesOf(const QString& process)
{
    double switches = 0;
    const QDir tasks("/proc/" + process + "/task");
    for (const auto& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const auto status = tasks.filePath(task + "/status");
        switches += procField(status, "voluntary_ctxt_switches:") + procField(status, "nonvoluntary_ctxt_switches:");
    }
    return switches;
}

int openDescriptors()
{
    return int(QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

int threadCount()
{
    return int(statusField("Threads:"));
}

double heapInUse()
{
    return double(mallinfo2().uordblks);
}

void returnFreeMemory()
{
    malloc_trim(0);
}

int runBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace vocto::bench
