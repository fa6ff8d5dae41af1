#include "VoctoUI/Kit.h"

#include "VoctoUI/icons/IconProvider.h"

#include <QQmlEngine>

void qml_register_types_Vocto_UI(); // generated from the module's declared types

namespace vocto::ui {

void installKit(QQmlEngine& engine)
{
    static const bool registered = [] {
        qml_register_types_Vocto_UI();
        return true;
    }();
    Q_UNUSED(registered);
    engine.addImportPath("qrc:/qt/qml");
    engine.addImageProvider(IconProvider::name, new IconProvider);
}

} // namespace vocto::ui
