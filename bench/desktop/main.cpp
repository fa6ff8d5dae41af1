#include "Vocto/shell/AppQml.h"
#include "support/Bench.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>
#include <cstring>

namespace {

/// The yardstick of the launch: an empty Qt Quick window that says when it has drawn its first frame, drawn as
/// Vocto draws its own.
int showEmptyWindow(int argc, char** argv)
{
    vocto::chooseQuickRenderer();
    const QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { visible: true; width: 800; height: 600 }");
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
        std::puts("first frame");
        std::fflush(stdout);
    });
    return QGuiApplication::exec();
}

} // namespace

/// Pasting needs the clipboard, which needs a GUI application.
int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--empty-window") == 0)
        return showEmptyWindow(argc, argv);
    const QGuiApplication application(argc, argv);
    return vocto::bench::runBenchmarks(argc, argv);
}
