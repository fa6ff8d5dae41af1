#include "Vocto/VoctoMacApp.h"
#include "Vocto/shell/CommandLine.h"
#include "Vocto/shell/SingleInstance.h"

#include "VoctoKit/data/Constants.h"

#include <QApplication>
#include <QQuickWindow>

#include <cstdio>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    if (const auto answer = vocto::answerCommandLine(arguments)) {
        std::fputs(answer->text.toLocal8Bit().constData(), answer->exitCode ? stderr : stdout);
        return answer->exitCode;
    }

    // Qt Quick's software renderer draws these pages as fast as OpenGL on a software rasteriser does, with a third of
    // its memory and threads; QT_QUICK_BACKEND still chooses another.
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QApplication application(argc, argv);
    QApplication::setApplicationName("Vocto");
    QApplication::setApplicationVersion(vocto::VoctoKit::version);
    QApplication::setOrganizationDomain("marden.com");
    QApplication::setDesktopFileName(vocto::VoctoConstants::bundleID);
    // The tray keeps running with no window open.
    QApplication::setQuitOnLastWindowClosed(false);

    vocto::SingleInstance instance("vocto");
    if (!instance.isFirst()) {
        if (instance.raiseFirst())
            return 0;
        std::fputs("vocto: another Vocto is starting or not answering; try again in a moment.\n", stderr);
        return 1;
    }
    vocto::VoctoMacApp vocto(instance);
    vocto.start();
    return QApplication::exec();
}
