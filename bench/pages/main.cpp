#include "support/Bench.h"

#include <QGuiApplication>

/// The pages are drawn in windows, which need a GUI application.
int main(int argc, char** argv)
{
    const QGuiApplication application(argc, argv);
    return vocto::bench::runBenchmarks(argc, argv);
}
