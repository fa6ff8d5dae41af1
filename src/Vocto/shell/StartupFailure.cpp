#include "Vocto/shell/StartupFailure.h"

#include "VoctoKit/base/Log.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace vocto {

namespace {

const Logger logger("app");

/// The messages carry paths and the keyring's own words: plain text, never markup.
QMessageBox* messageBox(QMessageBox::Icon icon, const QString& title, const QString& message)
{
    auto* box = new QMessageBox(icon, title, message, QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

} // namespace

void showStartupFailure(const QString& message)
{
    logger.error("Start-up failed: {}", message);
    std::fprintf(stderr, "vocto: %s\n", message.toLocal8Bit().constData());
    if (QGuiApplication::platformName() != "offscreen")
        messageBox(QMessageBox::Critical, QObject::tr("Vocto cannot start"), message)->exec();
    std::exit(1);
}

void showStartupWarning(const QString& title, const QString& message)
{
    logger.warning("{}", message);
    std::fprintf(stderr, "vocto: %s\n", message.toLocal8Bit().constData());
    if (QGuiApplication::platformName() == "offscreen")
        return;
    auto* box = messageBox(QMessageBox::Warning, title, message);
    box->setModal(false);
    // The window that opens at start comes forward once it is on screen, and would cover the warning.
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->show();
}

} // namespace vocto
