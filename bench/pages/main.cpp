#include "Vocto/shell/AppQml.h"
#include "support/Bench.h"

#include <QGuiApplication>

/// The pages are drawn in windows, which need a GUI application, by the program's own renderer.
int main(int argc, char** argv)
{
    vocto::chooseQuickRenderer();
    const QGuiApplication application(argc, argv);
    return vocto::bench::runBenchmarks(argc, argv);
}
