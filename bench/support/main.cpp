#include "support/Bench.h"

#include <QCoreApplication>

/// Benchmarks run on the main thread with an event loop at hand, as the program's own code does.
int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    return vocto::bench::runBenchmarks(argc, argv);
}
