#include "Vocto/VoctoMacApp.h"
#include "Vocto/shell/AppQml.h"
#include "Vocto/shell/CommandLine.h"
#include "Vocto/shell/SingleInstance.h"

#include "VoctoKit/data/Constants.h"
#include "VoctoLocal/WorkerWaiting.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    vocto::restartWithSleepingWorkers(argv);
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    if (const auto answer = vocto::answerCommandLine(arguments)) {
        std::fputs(answer->text.toLocal8Bit().constData(), answer->exitCode ? stderr : stdout);
        return answer->exitCode;
    }

    vocto::chooseQuickRenderer();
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
