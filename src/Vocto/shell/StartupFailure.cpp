#include "Vocto/shell/StartupFailure.h"

#include "VoctoKit/base/Log.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace vocto {

namespace {
const Logger logger("app");
}

void showStartupFailure(const QString& message)
{
    logger.error("Start-up failed: {}", message);
    std::fprintf(stderr, "vocto: %s\n", message.toLocal8Bit().constData());
    if (QGuiApplication::platformName() != "offscreen")
        QMessageBox::critical(nullptr, QObject::tr("Vocto cannot start"), message);
    std::exit(1);
}

void showStartupWarning(const QString& title, const QString& message)
{
    logger.warning("{}", message);
    std::fprintf(stderr, "vocto: %s\n", message.toLocal8Bit().constData());
    if (QGuiApplication::platformName() == "offscreen")
        return;
    auto* box = new QMessageBox(QMessageBox::Warning, title, message, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    // The window that opens at start comes forward once it is on screen, and would cover the warning.
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->show();
}

} // namespace vocto
