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

} // namespace vocto
