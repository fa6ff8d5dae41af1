#include <QCoreApplication>

#include <benchmark/benchmark.h>

/// Benchmarks run on the main thread with an event loop at hand, as the program's own code does.
int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
