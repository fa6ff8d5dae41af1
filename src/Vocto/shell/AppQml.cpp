#include "Vocto/shell/AppQml.h"

#include "VoctoUI/Kit.h"

#include <QQuickWindow>

void qml_register_types_Vocto_App(); // generated from the module's declared types

namespace vocto {

void prepareQmlEngine(QQmlEngine& engine)
{
    static const bool registered = [] {
        qml_register_types_Vocto_App();
        return true;
    }();
    Q_UNUSED(registered);
    ui::installKit(engine);
}

void chooseQuickRenderer()
{
    // It draws these pages as fast as OpenGL on a software rasteriser does, with a third of its memory and threads.
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace vocto
