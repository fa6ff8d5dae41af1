#include "Vocto/VoctoMacApp.h"
#include "Vocto/shell/AppQml.h"
#include "Vocto/shell/CommandLine.h"
#include "Vocto/shell/SingleInstance.h"

#include "VoctoDesktop/CompositorRestarts.h"
#include "VoctoDesktop/DesktopSession.h"
#include "VoctoKit/data/Constants.h"
#include "VoctoLocal/WorkerWaiting.h"

#include <QApplication>
#include <QCoreApplication>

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
    if (const auto command = vocto::hotkeyCommandOf(arguments)) {
        // Bound to a key of the desktop, this start only hands the key on: quick, and without a window.
        {
            const QCoreApplication messenger(argc, argv);
            if (vocto::SingleInstance::tell("vocto", *command))
                return 0;
        }
        // With no Vocto running there is nothing to let go of; a press starts Vocto, as a click on its icon would.
        if (*command == vocto::InstanceCommand::hotkeyRelease)
            return 0;
    }

    // From here on, on a Wayland session, this may be a child that starts again after the compositor restarted.
    const auto restarts = vocto::CompositorRestarts::keepRunning();
    if (const auto platform = vocto::preferredQtPlatform(QProcessEnvironment::systemEnvironment()))
        qputenv("QT_QPA_PLATFORM", *platform);

    vocto::chooseQuickRenderer();
    QApplication application(argc, argv);
    restarts.watchDisplay();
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
    vocto::VoctoMacApp vocto(instance, restarts);
    vocto.start();
    return QApplication::exec();
}
